// What a suggestion or anagram search hands the word ends it reaches to, and
// the bounds it runs under: the cost ceiling, which falls as better
// candidates come in, and the steps left of the call's budget. The
// suggester is the one sink; the searches see only this face of it, so that
// they need not know the suggester that runs them.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"

class FlagTable;
struct SuggestSearch;
struct TrieNode;

// Steps that the searches of one call may take in all. Real words need a
// few hundred thousand at most; a hostile rule graph (cheap rewrites that
// read nothing) or word could otherwise make a search run for hours.
constexpr int64_t searchStepBudget = int64_t{1} << 22;

class CandidateSink {
 public:
  explicit CandidateSink(CheckContext& context) : context(context) {}
  CandidateSink(const CandidateSink&) = delete;
  CandidateSink& operator=(const CandidateSink&) = delete;

  // A word end within the ceiling, with the input still unmatched; 0.
  virtual uint32_t TakeCandidate(SuggestSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                                 const char16_t* input, int32_t cost) = 0;

  CheckContext& context;
  int32_t ceiling = 0;
  // What is left of searchStepBudget; a search that has none stops.
  int64_t stepsLeft = searchStepBudget;

 protected:
  ~CandidateSink() = default;
};
