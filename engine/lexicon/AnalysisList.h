// The analyses gathered for one word or word part: a fixed list of 20, so
// the callbacks that run at every word end of a trie walk never allocate.
#pragma once

#include <cstdint>

#include "engine/lexicon/AnalysisEntry.h"

constexpr int32_t analysisListCapacity = 20;

struct AnalysisList {
  int32_t listCount = 0;
  AnalysisEntry listEntries[analysisListCapacity];
  // Weights of the two penalties in MinimumPenalty; every list has 1 and 1.
  int32_t weightA = 1;
  int32_t weightB = 1;

  // Count and entries; the weights stay.
  void CopyFrom(const AnalysisList& other);
  // Appends e unless an equal entry is held or the list is full.
  void AddUnique(const AnalysisEntry& e);
  // Appends e when there is room; false when the list is full.
  bool Append(const AnalysisEntry& e);
  bool IsFull() const { return listCount >= analysisListCapacity; }

  // Some analysis may end the word and none refuses it ("!" with I).
  bool IsFinal() const;
  // Some analysis may end the word.
  bool AnyFinal() const;
  // The lowest weighted penalty of the analyses that may end a word as they
  // stand (I without X, neither "!" nor "+" in the low word); 16383 when
  // there is none.
  int32_t MinimumPenalty() const;
};

constexpr int32_t noPenalty = 0x3FFF;
