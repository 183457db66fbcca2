// The re-verification of a compound's joined text, without an output
// record, over the whole call list.
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/userlists/UserList.h"

void StripHyphenationPoints(char16_t* dst, const char16_t* src) {
  while (*src != 0) {
    if (src[0] == u'-' && src[1] == u'-') {
      *dst++ = *src++;
      *dst++ = *src++;
    } else if (src[0] == u'-' || src[0] == junctionMarkUnit) {
      ++src;
    } else {
      *dst++ = *src++;
    }
  }
  *dst = 0;
}

VerifyResult Verifier::VerifyQuietly(const char16_t* word, Lexicon& lexicon) {
  context.compoundAbort = 0;
  const uint32_t v = Verify(lexicon, word);
  if (context.compoundAbort != 0) return VerifyCompoundAbort;
  if (v == 0) return VerifyNotFound;
  if ((v & MatchMarks) != 0) return VerifyHyphenMismatch;
  switch (lexicon.GetKind()) {
    case ListKindWords:
      return VerifyAccepted;
    case ListKindExclusion:
      return VerifyExcluded;
    default:
      // A replacement-list hit ends the repeated-word comparison.
      context.carryOver.ClearPreviousWord();
      return lexicon.GetKind() == ListKindReplaceFinal ? VerifyReplaceFinal : VerifyReplaceOffer;
  }
}

VerifyResult Verifier::ReverifyWhole(const char16_t* text) {
  // Stripping only shortens, so the copy fits a word buffer; a zero before
  // it keeps a look one unit back inside.
  char16_t units[1 + wordBufferUnits] = {};
  char16_t* const copy = units + 1;
  size_t length = 0;
  while (length < wordBufferUnits && text[length] != 0) ++length;
  if (length == wordBufferUnits) return VerifyNotFound;
  StripHyphenationPoints(copy, text);
  const char16_t* const whole = context.wholeWord;
  context.wholeWord = copy;
  VerifyResult result = VerifyNotFound;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const VerifyResult r = VerifyQuietly(copy, *context.callList[i]);
    if (r == VerifyNotFound) continue;
    if (r == VerifyCompoundAbort || r == VerifyReplaceOffer || r == VerifyHyphenMismatch) {
      result = r;
      continue;
    }
    result = r;
    break;
  }
  context.wholeWord = whole;
  return result;
}
