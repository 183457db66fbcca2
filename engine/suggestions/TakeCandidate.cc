// What becomes of every word end that a suggestion or anagram search
// reaches: with input left, a compound continued into the main lexicons;
// with the input consumed, a candidate verified (as written, and in the
// case of the word being corrected) and offered to the best list.
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/suggestions/SuggestSearch.h"
#include "engine/suggestions/Suggester.h"
#include "engine/text/CaseCode.h"
#include "engine/text/WideString.h"

namespace {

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

}  // namespace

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
