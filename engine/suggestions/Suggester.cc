// Commands 3 and 7: the suggestion or anagram search of every lexicon of
// the call; what becomes of every word end those searches reach (with
// input left, a compound continued into the main lexicons; with the input
// consumed, a candidate verified, as written and in the case of the word
// being corrected, and offered); and the best list: at most eight
// candidates, sorted by ascending cost, the earlier offer ahead among equal
// costs, no text twice, whose ceiling falls as it fills and whose flush
// writes out those within the margin of the best.
#include "engine/suggestions/Suggester.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/InterfaceRecords.h"
#include "engine/checking/CheckDriver.h"
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/SuggestLimits.h"
#include "engine/suggestions/AnagramSearch.h"
#include "engine/suggestions/RuleGuidedSearch.h"
#include "engine/suggestions/SuggestSearch.h"
#include "engine/text/CaseCode.h"
#include "engine/text/WideString.h"
#include "engine/userlists/EntryStore.h"
#include "engine/userlists/UserList.h"
#include "engine/userlists/WordStore.h"
#include "include/SpellerInterface.h"

namespace {

// Costs live in the best list as signed 8-bit values, and ratings are 255
// less the cost: no ceiling may lie above 127.
constexpr int32_t highestCeiling = 127;

int32_t HeldCeiling(int32_t ceiling) { return ceiling > highestCeiling ? highestCeiling : ceiling; }

// A verification of a candidate, its parts counted afresh; analyses marked
// "=" take part when admitted.
VerifyResult VerifyCandidate(CheckContext& context, const char16_t* text, bool admitMarked) {
  const int32_t parts = context.partCount;
  context.partCount = 0;
  context.admitMarked = admitMarked ? 1 : 0;
  const VerifyResult r = Verifier(context).ReverifyWhole(text);
  context.admitMarked = 0;
  context.partCount = parts;
  return r;
}

bool Verifies(VerifyResult r) { return r >= VerifyAccepted; }

// A candidate's rating is this less its cost.
constexpr int32_t topRating = 255;

// The list keeps costs in signed 8 bits; dearer paths all rank as the
// dearest that fits, which keeps the list ordered.
int8_t ListCost(int32_t cost) { return static_cast<int8_t>(std::clamp<int32_t>(cost, INT8_MIN, INT8_MAX)); }

}  // namespace

ResultCode Suggester::Command(CheckDriver& driver, uint32_t command, const CheckInput& input, CheckOutput& output,
                              bool lexiconsReadable) {
  CheckContext context = driver.NewContext();
  context.lexiconsReadable = lexiconsReadable;
  ReadLockGuard guard(driver.EngineLock());
  if (const ResultCode analysed = driver.AnalyseWord(context, context.word, input, output); analysed != ResultOk)
    return analysed;
  Suggester suggester(context);
  output.status = command == CommandSuggest ? suggester.Suggest(output) : suggester.SuggestAnagrams(output);
  // The end mark of the list.
  output.bufferUsed += 1;
  return ResultOk;
}

uint32_t Suggester::Suggest(CheckOutput& output) {
  bestCount = 0;
  // A range of blanks has no word to correct.
  if (context.word[0] == 0) return output.status;
  const size_t n = WideLength(context.word);
  const SuggestLimits limits = CurrentSuggestLimits();
  ceiling = HeldCeiling(limits.Ceiling(n));
  margin = limits.Margin(n);
  for (int32_t i = 0; i < context.callListCount; ++i) {
    continuations = 0;
    if (ceiling < 0) ceiling = HeldCeiling(std::abs(ceiling));
    Suggest(*context.callList[i], context.word, context.candidate, 0);
  }
  FlushBest(&output);
  return output.status;
}

uint32_t Suggester::SuggestAnagrams(CheckOutput& output) {
  bestCount = 0;
  if (context.word[0] == 0) return output.status;
  // The ceiling as for command 3; the margin stays the context's first cost.
  const size_t n = WideLength(context.word);
  ceiling = HeldCeiling(CurrentSuggestLimits().Ceiling(n));
  if (ceiling < 0) ceiling = HeldCeiling(std::abs(ceiling));
  for (int32_t i = 0; i < context.callListCount; ++i) FindAnagrams(*context.callList[i], context.word, context.candidate);
  FlushBest(&output);
  return output.status;
}

uint32_t Suggester::Suggest(Lexicon& lexicon, const char16_t* word, char16_t* candidate, int32_t startCost) {
  if (const MainLexicon* main = AsMainLexicon(lexicon)) return Suggest(*main, word, candidate, startCost);
  return Suggest(static_cast<const UserList&>(lexicon), word, candidate, startCost);
}

uint32_t Suggester::Suggest(const MainLexicon& lexicon, const char16_t* word, char16_t* candidate,
                            int32_t startCost) {
  RuleGuidedSearch search(*this, lexicon.Rules(), lexicon.Trie(), lexicon.Flags());
  return search.RuleGuided(word, candidate, startCost);
}

uint32_t Suggester::Suggest(const UserList& list, const char16_t* word, char16_t* candidate, int32_t startCost) {
  if (list.GetKind() != ListKindWords || list.IsFileBacked() == 0 || list.GetSize() == 0) return ResultOk;
  FlagTable storeFlags;
  WordStore store(storeFlags, wordStoreCapacity);
  for (size_t i = 0; i < list.GetSize(); ++i) {
    const char16_t* entry = list.Entry(i);
    const auto key = static_cast<uint32_t>(EntryKeyLength(entry));
    if (key == 0) continue;
    if (store.StoreWord(entry, key) == 0) return ResultOutOfMemory;
    RuleGuidedSearch search(*this, store, storeFlags);
    if (const uint32_t r = search.RuleGuided(word, candidate, startCost); r != 0) return r;
  }
  return ResultOk;
}

uint32_t Suggester::FindAnagrams(const Lexicon& lexicon, const char16_t* word, char16_t* candidate) {
  const MainLexicon* main = AsMainLexicon(lexicon);
  if (main == nullptr) return 0;
  // The search sorts the letters it is given.
  char16_t letters[wordBufferUnits];
  WideCopyTerminated(letters, word, wordBufferUnits);
  AnagramSearch search(*this, main->Trie(), main->Flags());
  search.Anagram(letters, candidate);
  return 0;
}

uint32_t Suggester::TakeCandidate(SuggestSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                                  const char16_t* input, int32_t cost) {
  AnalysisList saved;
  saved.CopyFrom(context.analyses);
  struct Restore {
    CheckContext& context;
    const AnalysisList& saved;
    ~Restore() { context.analyses.CopyFrom(saved); }
  } restore{context, saved};

  AnalysisList fresh;
  flagTable.Expand(terminal.Value(), fresh, false);
  if (input[0] != 0) ++continuations;
  if (context.partCount == 0) {
    context.analyses.CopyFrom(fresh);
  } else if (CombineAnalyses(context.analyses, fresh) == 0) {
    return 0;
  }

  if (input[0] != 0) {
    // A compound: the junction mark, then the rest searched in every main
    // lexicon of the call. The mark and a unit behind it need room.
    const int32_t junction = cost + context.costs[CostJunction];
    char16_t* const mark = search.output;
    if (context.partCount >= context.partLimit - 1 || junction > ceiling || mark + 3 > context.CandidateEnd())
      return 0;
    mark[0] = junctionMark[0];
    mark[1] = junctionMark[1];
    // When the parts so far cost more than their junctions, the rest must
    // match at no further cost, and later junctions on the path are free.
    const int32_t heldCeiling = ceiling, junctionCost = context.costs[CostJunction];
    const bool lowered = cost > context.partCount * context.costs[CostJunction] && junction < ceiling;
    if (lowered) {
      ceiling = junction;
      context.costs[CostJunction] = 0;
    }
    ++context.partCount;
    for (int32_t i = 0; i < context.callListCount; ++i)
      if (const MainLexicon* lexicon = AsMainLexicon(*context.callList[i])) Suggest(*lexicon, input, mark + 2, junction);
    --context.partCount;
    if (lowered) {
      context.costs[CostJunction] = junctionCost;
      ceiling = heldCeiling;
    }
    return 0;
  }

  if (cost > ceiling) return 0;
  const int32_t total = cost + context.analyses.MinimumPenalty();
  if (total > ceiling) return 0;
  *search.output = 0;
  const char16_t* const candidate = context.candidate;
  if (context.partCount > 0) {
    // A compound that is a word by itself is offered by the plain search.
    const int32_t limit = context.partLimit, parts = context.partCount;
    context.partLimit = 1;
    context.partCount = 0;
    const VerifyResult r = Verifier(context).ReverifyWhole(candidate);
    context.partLimit = limit;
    context.partCount = parts;
    if (r != VerifyNotFound) return 0;
  }
  bool offered = false;
  if (context.caseCode != CaseCodePlain) {
    char16_t cased[candidateCapacity];
    WideCopyTerminated(cased, candidate, candidateCapacity);
    ApplyCaseCode(context.caseCode, cased);
    const VerifyResult r = VerifyCandidate(context, cased, true);
    if (Verifies(r) || (r == VerifyNotFound && Verifies(VerifyCandidate(context, candidate, false)))) {
      OfferCandidate(cased, total);
      offered = true;
    }
  }
  if (!offered && Verifies(VerifyCandidate(context, candidate, true))) OfferCandidate(candidate, total);
  return 0;
}

// The best texts are C heap copies.
Suggester::~Suggester() {
  for (char16_t*& text : bestTexts) {
    std::free(text);
    text = nullptr;
  }
}

int32_t Suggester::OfferCandidate(const char16_t* text, int32_t cost) {
  const int8_t offered = ListCost(cost);
  int32_t insertAt = 0;
  int32_t drop = bestCount < bestListCapacity ? bestCount : bestListCapacity - 1;
  for (int32_t i = 0; i < bestCount; ++i) {
    if (bestTexts[i] != nullptr && WideEqual(bestTexts[i], text)) {
      if (offered >= bestCosts[i]) return 0;
      drop = i;
      break;
    }
    if (bestCosts[i] <= offered) insertAt = i + 1;
  }

  if (insertAt < bestListCapacity) {
    bestCount = std::min(std::max(bestCount, drop + 1), bestListCapacity);
    std::free(bestTexts[drop]);
    for (int32_t i = drop; i > insertAt; --i) {
      bestTexts[i] = bestTexts[i - 1];
      bestCosts[i] = bestCosts[i - 1];
    }
    // Without memory the slot still holds its cost and so keeps the
    // ceiling down; the flush skips it.
    bestTexts[insertAt] = WideDuplicate(text);
    bestCosts[insertAt] = offered;
  }

  if (bestCount == bestListCapacity) ceiling = std::min<int32_t>(ceiling, bestCosts[bestListCapacity - 1]);
  ceiling = std::min(ceiling, bestCosts[0] + margin);
  return 0;
}

void Suggester::FlushBest(CheckOutput* output) {
  const int32_t limit = bestCosts[0] + margin;
  for (int32_t i = 0; i < bestListCapacity; ++i) {
    if (bestTexts[i] == nullptr) continue;
    // A full output does not stop the flush: a shorter text may still fit.
    if (bestCosts[i] <= limit) context.AppendSuggestion(bestTexts[i], topRating - bestCosts[i], output);
    std::free(bestTexts[i]);
    bestTexts[i] = nullptr;
  }
}
