// The join of the analyses of two parts, and the callbacks at every word
// end of the match walk and the tolerant walk. A part that leaves input is
// followed by a walk of the rest over the trie of every main lexicon of the
// call.
#include "engine/checking/CompoundAnalysis.h"

#include "engine/checking/TrieSearch.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"

namespace {

constexpr FlagWord modifierBits = FlagI | FlagB | FlagE | FlagO;

constexpr FlagWord Cat(FlagWord w) { return w & FlagCategoryMask; }
constexpr FlagWord Sub(FlagWord w) { return w & FlagSubcategoryMask; }
constexpr bool Has(FlagWord w, FlagWord bits) { return (w & bits) != 0; }
constexpr FlagWord WithModifiersOf(FlagWord w, FlagWord from) {
  return static_cast<FlagWord>((w & ~modifierBits) | (from & modifierBits));
}

AnalysisEntry Entry(FlagWord high, FlagWord low, const AnalysisEntry& a, const AnalysisEntry& b) {
  return {PackFlagWords(high, low), a.penaltyA + b.penaltyA, a.penaltyB + b.penaltyB};
}

bool IsGrammarSub(FlagWord sub) { return sub == SubcategoryA || sub == SubcategoryP || sub == SubcategoryN; }

// Whether a first part (with B) may be followed by the second part (with E or O).
bool MayFollow(FlagWord aH, FlagWord bH) {
  const FlagWord a = Cat(aH), b = Cat(bH);
  const FlagWord subA = Sub(aH), subB = Sub(bH);
  switch (a) {
    case CategoryN:
      if (b == CategoryN) return (Has(aH, FlagA) && Has(bH, FlagP)) == (subA == SubcategoryE);
      if (b == CategoryJ) return subA != SubcategoryE;
      if (b == CategoryV) return subB == SubcategoryP && subA != SubcategoryE;
      return false;
    case CategoryJ:
      if (b == CategoryJ) return true;
      if (b == CategoryV && subA == SubcategoryU && subB == SubcategoryA) return true;
      return (b == CategoryN || b == CategoryV) && subA == SubcategoryT;
    case CategoryV:
      return b == CategoryN && subA == SubcategoryT;
    case CategoryU:
      return b == CategoryN || b == CategoryU;
    case CategoryG:
      return (b == CategoryN || b == CategoryJ) && IsGrammarSub(subA) && IsGrammarSub(subB) &&
             (subA == subB || subA == SubcategoryN || subB == SubcategoryN);
    default:
      return false;
  }
}

// The join of one pair, if any.
bool Join(const AnalysisEntry& a, const AnalysisEntry& b, AnalysisEntry& out) {
  const FlagWord aH = a.High(), aL = a.Low(), bH = b.High(), bL = b.Low();
  if (Has(bH, FlagAttach)) {
    if (Cat(aH) != Cat(bH) || Sub(aH) != Sub(bH)) return false;
    out = Entry(WithModifiersOf(bL, aH), aL & FlagReject, a, b);
    return true;
  }
  if (Has(aH, FlagOpen)) {
    if (Cat(aH) != Cat(bH) || (Cat(aH) == CategoryV && Sub(aH) != Sub(bH))) return false;
    FlagWord high = WithModifiersOf(aL, bH);
    FlagWord low = bL & FlagReject;
    if (Has(bH, FlagOpen)) {
      high |= FlagOpen;
      low = bL;
    }
    out = Entry(high, low, a, b);
    return true;
  }
  if (!Has(aH, FlagB) || !Has(bH, FlagE | FlagO) || !MayFollow(aH, bH)) return false;
  FlagWord high = bH;
  if (Cat(aH) == CategoryN && Cat(bH) == CategoryV) high = static_cast<FlagWord>((high & ~0x3F) | CategoryJ);
  high &= static_cast<FlagWord>(~modifierBits);
  if (Has(bH, FlagE)) high |= FlagI;
  if (Has(bH, FlagO)) high |= FlagB;
  if (Has(aH, FlagX) || Has(bH, FlagX)) high |= FlagX;
  FlagWord low = bL;
  if (Has(aL, FlagReject)) low |= FlagReject;
  out = {PackFlagWords(high, low), b.penaltyA + a.penaltyA, b.penaltyB + a.penaltyB};
  return true;
}

}  // namespace

int32_t CombineAnalyses(AnalysisList& list, const AnalysisList& part) {
  AnalysisList results;
  for (int32_t i = 0; i < list.listCount && !results.IsFull(); ++i) {
    for (int32_t j = 0; j < part.listCount && !results.IsFull(); ++j) {
      AnalysisEntry joined;
      // The candidate is complete before it is offered, so equal joins
      // of different pairs give one entry.
      if (Join(list.listEntries[i], part.listEntries[j], joined)) results.AddUnique(joined);
    }
  }
  if (results.listCount == 0) return 0;
  list.CopyFrom(results);
  return list.listCount;
}

namespace {

// Part limit and counters put back on every way out of a re-verification.
struct CompoundFields {
  explicit CompoundFields(CheckContext& context)
      : context(context), abort(context.compoundAbort), limit(context.partLimit), count(context.partCount) {}
  ~CompoundFields() {
    context.compoundAbort = abort;
    context.partLimit = limit;
    context.partCount = count;
  }
  CheckContext& context;
  const uint32_t abort;
  const int32_t limit;
  const int32_t count;
};

// A compound is not accepted when its joined text is a word by itself, an
// excluded word or a refused one.
bool AnyMayLead(const AnalysisList& list, uint64_t attaching) {
  for (int32_t i = 0; i < list.listCount; ++i)
    if (FlagTable::MayLead(list.listEntries[i], attaching)) return true;
  return false;
}

bool WholeWordRefusesCompound(CheckContext& context) {
  const CompoundFields kept(context);
  context.partLimit = 1;
  context.partCount = 0;
  return Verifier(context).ReverifyWhole(context.wholeWord) != VerifyNotFound;
}

// The analyses of the stored word that ends at the terminal, into fresh,
// and their number: 0 also for a first part with input left whose analyses
// can begin no join, which nothing may follow.
int32_t PartAnalyses(const CheckContext& context, const FlagTable& flagTable, const TrieNode& terminal,
                     const char16_t* rest, AnalysisList& fresh) {
  if (rest[0] != 0 && !MayLeadPart(context, flagTable, terminal)) return 0;
  return flagTable.Expand(terminal.Value(), fresh, context.admitMarked == 0);
}

}  // namespace

uint32_t OnCompoundVerifyPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest) {
  CheckContext& context = *search.context;
  if (rest[0] == 0 && context.partCount == 0) {
    // A word by itself: the table knows its answer.
    const bool skipMarked = context.admitMarked == 0;
    switch (flagTable.WordEnd(terminal.Value(), skipMarked)) {
      case FlagTable::EndAnswer::Accepted:
        flagTable.Expand(terminal.Value(), context.analyses, skipMarked);
        return 1;
      case FlagTable::EndAnswer::Refused:
        context.compoundAbort = 1;
        return 0;
      case FlagTable::EndAnswer::Nothing:
        return 0;
      case FlagTable::EndAnswer::Unknown:
        break;
    }
  }
  AnalysisList fresh;
  if (PartAnalyses(context, flagTable, terminal, rest, fresh) == 0) return 0;
  // A first part's analyses are its own; a later part's are the joins.
  AnalysisList combined;
  if (context.partCount > 0) {
    combined.CopyFrom(context.partAnalyses);
    if (CombineAnalyses(combined, fresh) == 0) return 0;
  }
  const AnalysisList& joined = context.partCount > 0 ? combined : fresh;
  if (rest[0] != 0) {
    if (context.partCount >= context.partLimit - 1 || !AnyMayLead(joined, context.attachClasses)) return 0;
    AnalysisList saved;
    saved.CopyFrom(context.partAnalyses);
    ++context.partCount;
    for (int32_t i = 0; i < context.callListCount; ++i) {
      const MainLexicon* lexicon = AsMainLexicon(*context.callList[i]);
      if (lexicon == nullptr) continue;
      context.partAnalyses.CopyFrom(joined);
      const uint32_t r = Verifier(context).Verify(*lexicon, rest);
      context.partAnalyses.CopyFrom(saved);
      if (r != 0) {
        --context.partCount;
        return r;
      }
    }
    --context.partCount;
    return 0;
  }
  if (context.partCount > 0 && WholeWordRefusesCompound(context)) return 0;
  if (joined.IsFinal()) {
    context.analyses.CopyFrom(joined);
    return 1;
  }
  if (joined.AnyFinal()) context.compoundAbort = 1;
  return 0;
}

uint32_t OnCompoundLookupPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest) {
  CheckContext& context = *search.context;
  AnalysisList fresh;
  if (PartAnalyses(context, flagTable, terminal, rest, fresh) == 0) return 0;
  // Only a part that a later part must follow may have to put the
  // analyses back.
  AnalysisList saved;
  if (rest[0] != 0) saved.CopyFrom(context.analyses);
  if (context.partCount == 0) {
    context.analyses.CopyFrom(fresh);
  } else if (CombineAnalyses(context.analyses, fresh) == 0) {
    return 0;
  }
  if (rest[0] == 0) {
    *search.output = 0;
    return 1;
  }
  char16_t* const mark = search.output;
  // The mark, and room behind it for a part and its zero.
  if (context.partCount >= context.partLimit - 1 || mark + 3 >= context.formEnd ||
      !AnyMayLead(context.analyses, context.attachClasses)) {
    context.analyses.CopyFrom(saved);
    return 0;
  }
  mark[0] = junctionMark[0];
  mark[1] = junctionMark[1];
  ++context.partCount;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const MainLexicon* lexicon = AsMainLexicon(*context.callList[i]);
    if (lexicon == nullptr) continue;
    const uint32_t r = Verifier(context).LookupStoredForm(*lexicon, rest, mark + 2);
    if (r != 0) {
      --context.partCount;
      search.output = mark;
      return r;
    }
  }
  --context.partCount;
  search.output = mark;
  context.analyses.CopyFrom(saved);
  return 0;
}
