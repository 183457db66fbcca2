/*
 * Works on the first listCount entries only: appends stop at the capacity of 20, and the tests
 * read those entries' flag words.
 */
#include "engine/lexicon/AnalysisList.h"

void AnalysisList::CopyFrom(const AnalysisList& other) {
  listCount = other.listCount;
  for (int32_t i = 0; i < listCount; ++i) listEntries[i] = other.listEntries[i];
}

bool AnalysisList::Append(const AnalysisEntry& e) {
  if (IsFull()) return false;
  listEntries[listCount++] = e;
  return true;
}

// A full list drops e without notice, since Append's false is ignored.
void AnalysisList::AddUnique(const AnalysisEntry& e) {
  for (int32_t i = 0; i < listCount; ++i)
    if (listEntries[i] == e) return;
  Append(e);
}

bool AnalysisList::AnyFinal() const {
  for (int32_t i = 0; i < listCount; ++i)
    if ((listEntries[i].High() & FlagI) != 0) return true;
  return false;
}

bool AnalysisList::IsFinal() const {
  bool final = false;
  for (int32_t i = 0; i < listCount; ++i) {
    const AnalysisEntry& e = listEntries[i];
    if ((e.High() & FlagI) == 0) continue;
    // One refusing final analysis vetoes the word, wherever it stands in the list.
    if ((e.Low() & FlagReject) != 0) return false;
    final = true;
  }
  return final;
}

int32_t AnalysisList::MinimumPenalty() const {
  int64_t best = noPenalty;
  for (int32_t i = 0; i < listCount; ++i) {
    const AnalysisEntry& e = listEntries[i];
    if ((e.High() & (FlagI | FlagX)) != FlagI || (e.Low() & (FlagReject | FlagAttach)) != 0) continue;
    // Wide arithmetic: penalties and weights are 32-bit values.
    const int64_t v = int64_t{e.penaltyB} * weightB + int64_t{e.penaltyA} * weightA;
    if (v < best) {
      best = v;
      if (v == 0) break;
    }
  }
  // best only ever falls below its start of 16383, so it never exceeds noPenalty.
  return static_cast<int32_t>(best);
}
