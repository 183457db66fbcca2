// One word over the call list: as written, then in its case variants, and
// for a word in capitals against the stored forms of the main lexicons; and
// the re-verification of a compound's joined text, without an output
// record, over the whole call list.
#include "engine/checking/Verifier.h"

#include "engine/InterfaceRecords.h"
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/text/CharClassTable.h"
#include "engine/userlists/UserList.h"
#include "include/SpellerInterface.h"

namespace {

constexpr uint32_t replacementUnits = 200;

// Whether a variant's result ends the search at once, and with which verdict.
bool Decisive(VerifyResult r, bool& mismatch, VerifyResult& verdict) {
  if (r == VerifyCompoundAbort || r == VerifyExcluded) {
    verdict = VerifyUnknown;
    return true;
  }
  if (r >= VerifyAccepted && r <= VerifyReplaceOffer) {
    verdict = r;
    return true;
  }
  if (r == VerifyHyphenMismatch) mismatch = true;
  return false;
}

}  // namespace

Verifier::Verifier(CheckContext& context, OverBuiltList) : context(context) {
  if (context.callListCount == 1) soleMain = AsMainLexicon(*context.callList[0]);
}

bool Verifier::NoneTakesUnit(char16_t unit) const {
  // A variant lowers the unit; a stored form's lookup takes either case.
  return soleMain != nullptr && !soleMain->MayHoldUnit(unit) && !soleMain->MayHoldUnit(ToLowerCase(unit)) &&
         !soleMain->MayHoldUnit(ToUpperCase(unit));
}

uint32_t Verifier::Verify(Lexicon& lexicon, const char16_t* word) {
  if (const MainLexicon* main = AsMainLexicon(lexicon)) return Verify(*main, word);
  return static_cast<UserList&>(lexicon).Verify(word, context.matchedEntry, context.analyses);
}

uint32_t Verifier::Verify(const MainLexicon& lexicon, const char16_t* word) {
  TrieSearch search(context, lexicon);
  return search.MatchWord(word);
}

uint32_t Verifier::LookupStoredForm(const Lexicon& lexicon, const char16_t* word, char16_t* output) {
  const MainLexicon* main = AsMainLexicon(lexicon);
  return main != nullptr ? LookupStoredForm(*main, word, output) : 0;
}

uint32_t Verifier::LookupStoredForm(const MainLexicon& lexicon, const char16_t* word, char16_t* output) {
  TrieSearch search(context, lexicon);
  // A compound's later parts are nested lookups into the same buffer and
  // keep the end that the outermost lookup set.
  if (context.formEnd != nullptr) return search.LookupForm(word, output);
  context.formEnd = output + storedFormUnits;
  const uint32_t r = search.LookupForm(word, output);
  context.formEnd = nullptr;
  return r;
}

// The verdict of one lexicon's answer v, whatever kind of lexicon gave it:
// VerifyAccepted when it found the word plainly.
VerifyResult Verifier::AnswerVerdict(uint32_t v) const {
  if (context.compoundAbort != 0) return VerifyCompoundAbort;
  if (v == 0) return VerifyNotFound;
  if ((v & MatchMarks) != 0) return VerifyHyphenMismatch;
  return VerifyAccepted;
}

VerifyResult Verifier::VerifyInMain(const char16_t* word, const MainLexicon& lexicon) {
  context.compoundAbort = 0;
  // A main lexicon is a list of words, with no replacement to give.
  return AnswerVerdict(Verify(lexicon, word));
}

VerifyResult Verifier::VerifyInLexicon(const char16_t* word, Lexicon& lexicon, CheckOutput* output) {
  if (const MainLexicon* main = AsMainLexicon(lexicon)) return VerifyInMain(word, *main);
  context.compoundAbort = 0;
  const VerifyResult found =
      AnswerVerdict(static_cast<UserList&>(lexicon).Verify(word, context.matchedEntry, context.analyses));
  if (found != VerifyAccepted) return found;
  VerifyResult result;
  switch (lexicon.GetKind()) {
    case ListKindWords:
      return VerifyAccepted;
    case ListKindExclusion:
      return VerifyExcluded;
    case ListKindReplaceFinal:
      result = VerifyReplaceFinal;
      break;
    default:
      result = VerifyReplaceOffer;
      break;
  }
  context.carryOver.ClearPreviousWord();
  if (output != nullptr) {
    char16_t replacement[replacementUnits] = {};
    // The end mark of the list is counted once, when the verify run ends.
    // The buffer stays empty when the entry has no replacement to give.
    lexicon.GetReplacement(replacement, replacementUnits, nullptr, context.matchedEntry);
    if (replacement[0] != 0) context.AppendSuggestion(replacement, -1, output);
  }
  return result;
}

VerifyResult Verifier::VerifyInLexicons(const char16_t* word, CheckOutput* output) {
  // The usual call: one main lexicon, whose verdict is the call's. The
  // rest of the list's walk sits apart, so that this inlines into every
  // word's first lookup.
  if (soleMain != nullptr) return VerifyInMain(word, *soleMain);
  return VerifyInCallList(word, output);
}

VerifyResult Verifier::VerifyInCallList(const char16_t* word, CheckOutput* output) {
  if (context.callListCount == 1) return VerifyInLexicon(word, *context.callList[0], output);
  VerifyResult result = VerifyNotFound;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const VerifyResult r = VerifyInLexicon(word, *context.callList[i], output);
    if (r == VerifyNotFound) continue;
    if (r == VerifyCompoundAbort || r == VerifyReplaceOffer || r == VerifyHyphenMismatch) {
      result = r;
      continue;
    }
    return r;
  }
  return result;
}

VerifyResult Verifier::VerifyVariant(const char16_t* word, CheckOutput* output) {
  const char16_t* const whole = context.wholeWord;
  context.wholeWord = word;
  const VerifyResult r = VerifyInLexicons(word, output);
  context.wholeWord = whole;
  return r;
}

VerifyResult Verifier::MatchStoredForms(const char16_t* word, bool& mismatch) {
  for (int32_t i = 0; i < context.callListCount; ++i) {
    Lexicon& lexicon = *context.callList[i];
    context.candidate[0] = 0;
    if (LookupStoredForm(lexicon, word, context.candidate) == 0) continue;
    const char16_t* stored = context.candidate;
    const char16_t* w = word;
    bool matched = false;
    for (;;) {
      if (*w == 0) {
        matched = *stored == 0;
        break;
      }
      if (*stored != 0 && (*w == *stored || *w == ToUpperCase(*stored))) {
        ++w;
        ++stored;
      } else if (*w == u'-') {
        return VerifyHyphenMismatch;
      } else if (*stored == u'-' && stored > context.candidate && stored[-1] == u'-') {
        mismatch = true;
        break;
      } else if (*stored == u'-') {
        ++stored;
      } else {
        break;
      }
    }
    if (!matched) continue;
    // Capitals hide the case of the stored form, never whether that form is
    // a word: it must verify itself (not excluded, able to end a word).
    const VerifyResult r = ReverifyWhole(context.candidate);
    if (r == VerifyExcluded || r == VerifyCompoundAbort) return VerifyUnknown;
    if (r >= VerifyAccepted && r <= VerifyReplaceOffer) return VerifyAccepted;
  }
  return VerifyNotFound;
}

VerifyResult Verifier::VerifyWithVariants(const char16_t* word, const CheckInput& input, CheckOutput* output) {
  if ((input.state & StateNoVerify) != 0) return VerifyAccepted;
  context.admitMarked = 1;
  bool mismatch = false;
  VerifyResult verdict;
  if (Decisive(VerifyVariant(word, output), mismatch, verdict)) return verdict;
  context.admitMarked = 0;
  if (context.caseCode == CaseCodePlain) return mismatch ? VerifyHyphenMismatch : VerifyUnknown;
  return VerifyCaseVariants(word, output, mismatch);
}

VerifyResult Verifier::VerifyCaseVariants(const char16_t* word, CheckOutput* output, bool mismatch) {
  const CaseCode caseCode = context.caseCode;
  VerifyResult verdict;
  char16_t copy[wordBufferUnits];
  size_t length = 0;
  for (; length + 1 < wordBufferUnits && word[length] != 0; ++length) copy[length] = word[length];
  copy[length] = 0;
  if (caseCode == CaseCodeAllCaps) {
    for (size_t i = 1; i < length; ++i) copy[i] = ToLowerCase(copy[i]);
    if (Decisive(VerifyVariant(copy, output), mismatch, verdict)) return verdict;
  }
  if (HasCapitalFirst(caseCode)) {
    copy[0] = ToLowerCase(word[0]);
    if (Decisive(VerifyVariant(copy, output), mismatch, verdict)) return verdict;
  }
  if (caseCode == CaseCodeAllCaps) {
    if (const VerifyResult r = MatchStoredForms(word, mismatch); r != VerifyNotFound) return r;
  }
  return mismatch ? VerifyHyphenMismatch : VerifyUnknown;
}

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
