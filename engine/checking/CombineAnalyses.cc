/*
 * Joins the analyses of a compound's prefix with those of its next part. Each pair of entries is
 * tried against three rules in turn: an attaching second part, an open first part, then a B first
 * part followed by an E or O part. Each distinct join becomes an entry of the new list, with
 * penalties summed from its pair. When no pair joins, the list is left as it was and 0 is
 * returned.
 */
#include "engine/checking/CompoundAnalysis.h"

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
      // Noun after noun is allowed when A on the first and P on the second hold together exactly
      // when the first is subcategory E. So subcategory E without that pair is refused.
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
      // Both subcategories must be A, P or N, and they must match unless one is N. So A before P
      // is refused, and A before N is allowed.
      return (b == CategoryN || b == CategoryJ) && IsGrammarSub(subA) && IsGrammarSub(subB) &&
             (subA == subB || subA == SubcategoryN || subB == SubcategoryN);
    default:
      return false;
  }
}

// The join of one pair, if any.
bool Join(const AnalysisEntry& a, const AnalysisEntry& b, AnalysisEntry& out) {
  const FlagWord aH = a.High(), aL = a.Low(), bH = b.High(), bL = b.Low();
  // An attaching second part must share the first's category and subcategory. Its low word becomes
  // the join's high word, with the first's modifiers. Of the first's low word, only the reject bit
  // is kept.
  if (Has(bH, FlagAttach)) {
    if (Cat(aH) != Cat(bH) || Sub(aH) != Sub(bH)) return false;
    out = Entry(WithModifiersOf(bL, aH), aL & FlagReject, a, b);
    return true;
  }
  if (Has(aH, FlagOpen)) {
    if (Cat(aH) != Cat(bH) || (Cat(aH) == CategoryV && Sub(aH) != Sub(bH))) return false;
    FlagWord high = WithModifiersOf(aL, bH);
    FlagWord low = bL & FlagReject;
    // When both parts are open, the join stays open and keeps all of the second's low word.
    if (Has(bH, FlagOpen)) {
      high |= FlagOpen;
      low = bL;
    }
    out = Entry(high, low, a, b);
    return true;
  }
  if (!Has(aH, FlagB) || !Has(bH, FlagE | FlagO) || !MayFollow(aH, bH)) return false;
  FlagWord high = bH;
  // A noun followed by a verb part is recast as category J.
  if (Cat(aH) == CategoryN && Cat(bH) == CategoryV) high = static_cast<FlagWord>((high & ~0x3F) | CategoryJ);
  high &= static_cast<FlagWord>(~modifierBits);
  // The modifiers are rebuilt: E on the second part gives I, O gives B, and X from either part is
  // kept.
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
  // The search stops once results is full, so the remaining pairs are never tried.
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
