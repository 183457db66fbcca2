// The suggestion side of a check command: the search of every lexicon of
// the call, what becomes of every word end those searches reach, and the
// best list that ranks the candidates, with the cost ceiling that cuts the
// searches and the margin within which the best are written out. Built over
// the call's context for one command; it owns the texts of its best list.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/suggestions/CandidateSink.h"
#include "include/ProofingInterface.h"

class CheckDriver;
class FlagTable;
class Lexicon;
class MainLexicon;
class UserList;
struct CheckInput;
struct CheckOutput;
struct SuggestSearch;
struct TrieNode;

constexpr int32_t bestListCapacity = 8;
class Suggester final : public CandidateSink {
 public:
  // The margin starts as the insertion cost of the call's costs.
  explicit Suggester(CheckContext& context) : CandidateSink(context), margin(context.costs[CostInsert]) {}
  ~Suggester();

  // Commands 3 and 7 through the check driver: the word of the range under
  // the engine lock, the suggester's run, the end mark of the list.
  static ResultCode Command(CheckDriver& driver, uint32_t command, const CheckInput& input, CheckOutput& output,
                            bool lexiconsReadable);

  // Commands 3 and 7 over the context's call list and word; the output's
  // status.
  uint32_t Suggest(CheckOutput& output);
  uint32_t SuggestAnagrams(CheckOutput& output);
  // One lexicon's suggestion search: the rule-guided search over a main
  // lexicon's trie, or over the words of a word list with a file, one entry
  // at a time through a word store of the run's own; other lists offer
  // nothing. Candidates go to TakeCandidate; the result is the search's.
  uint32_t Suggest(Lexicon& lexicon, const char16_t* word, char16_t* candidate, int32_t startCost);
  uint32_t Suggest(const MainLexicon& lexicon, const char16_t* word, char16_t* candidate, int32_t startCost);
  uint32_t Suggest(const UserList& list, const char16_t* word, char16_t* candidate, int32_t startCost);
  // One lexicon's anagram search; only a main lexicon has one.
  uint32_t FindAnagrams(const Lexicon& lexicon, const char16_t* word, char16_t* candidate);
  // Every word end that a search reaches within its ceiling: continued as
  // a compound into the main lexicons while input is left, else verified,
  // re-cased and offered. 0.
  uint32_t TakeCandidate(SuggestSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                         const char16_t* input, int32_t cost) override;
  // Keeps the text among the eight cheapest, lowering the ceiling; 0.
  int32_t OfferCandidate(const char16_t* text, int32_t cost);
  // Writes the candidates within the margin of the best, cheapest first, and
  // frees every held text.
  void FlushBest(CheckOutput* output);

  int32_t margin;
  int32_t bestCount = 0;
  int8_t bestCosts[bestListCapacity] = {};
  char16_t* bestTexts[bestListCapacity] = {};
  // Compound continuations started in the current lexicon's run.
  int32_t continuations = 0;
};
