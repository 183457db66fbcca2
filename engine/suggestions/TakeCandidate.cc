// What becomes of every word end that a suggestion or anagram search
// reaches: with input left, a compound continued into the main lexicons;
// with the input consumed, a candidate verified (as written, and in the
// case of the word being corrected) and offered to the best list.
#include "engine/SpellEngine.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/checking/VerifyResults.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/text/CaseCode.h"
#include "engine/text/WideString.h"

namespace {

// A verification of a candidate, its parts counted afresh; analyses marked
// "=" take part when admitted.
int32_t VerifyCandidate(SpellEngine& engine, CheckContext& context, const char16_t* text, bool admitMarked) {
  const int32_t parts = context.partCount;
  context.partCount = 0;
  context.admitMarked = admitMarked ? 1 : 0;
  const int32_t r = engine.ReverifyWhole(context, text);
  context.admitMarked = 0;
  context.partCount = parts;
  return r;
}

bool Verifies(int32_t r) { return r >= VerifyAccepted; }

}  // namespace

uint32_t SpellEngine::TakeCandidate(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                                    const char16_t* input, int32_t cost) {
  CheckContext& context = *search.context;
  AnalysisList saved;
  saved.CopyFrom(context.analyses);
  struct Restore {
    CheckContext& context;
    const AnalysisList& saved;
    ~Restore() { context.analyses.CopyFrom(saved); }
  } restore{context, saved};

  AnalysisList fresh;
  flagTable.Expand(terminal.Value(), fresh, false);
  if (input[0] != 0) ++context.continuations;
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
    if (context.partCount >= context.partLimit - 1 || junction > context.ceiling || mark + 3 > context.CandidateEnd())
      return 0;
    mark[0] = junctionMark[0];
    mark[1] = junctionMark[1];
    // When the parts so far cost more than their junctions, the rest must
    // match at no further cost, and later junctions on the path are free.
    const int32_t ceiling = context.ceiling, junctionCost = context.costs[CostJunction];
    const bool lowered = cost > context.partCount * context.costs[CostJunction] && junction < context.ceiling;
    if (lowered) {
      context.ceiling = junction;
      context.costs[CostJunction] = 0;
    }
    ++context.partCount;
    for (int32_t i = 0; i < context.callListCount; ++i) {
      Lexicon* lexicon = context.callList[i];
      if (lexicon->IsMainLexicon() != 0) lexicon->Suggest(input, context, mark + 2, junction);
    }
    --context.partCount;
    if (lowered) {
      context.costs[CostJunction] = junctionCost;
      context.ceiling = ceiling;
    }
    return 0;
  }

  if (cost > context.ceiling) return 0;
  const int32_t total = cost + context.analyses.MinimumPenalty();
  if (total > context.ceiling) return 0;
  *search.output = 0;
  const char16_t* const candidate = context.candidate;
  if (context.partCount > 0) {
    // A compound that is a word by itself is offered by the plain search.
    const int32_t limit = context.partLimit, parts = context.partCount;
    context.partLimit = 1;
    context.partCount = 0;
    const int32_t r = ReverifyWhole(context, candidate);
    context.partLimit = limit;
    context.partCount = parts;
    if (r != VerifyNotFound) return 0;
  }
  bool offered = false;
  if (context.caseCode != CaseCodePlain) {
    char16_t cased[candidateCapacity];
    WideCopyTerminated(cased, candidate, candidateCapacity);
    ApplyCaseCode(context.caseCode, cased);
    const int32_t r = VerifyCandidate(*this, context, cased, true);
    if (Verifies(r) || (r == VerifyNotFound && Verifies(VerifyCandidate(*this, context, candidate, false)))) {
      context.OfferCandidate(cased, total);
      offered = true;
    }
  }
  if (!offered && Verifies(VerifyCandidate(*this, context, candidate, true))) context.OfferCandidate(candidate, total);
  return 0;
}
