// Verification of one word over a call's lexicons: as written, in its case
// variants, and for a word in capitals against the stored forms; a
// compound's joined text once more as a whole. Built over the call's
// context wherever a word is verified: by the check driver, by the compound
// callbacks and by the suggestion side for its candidates.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/checking/VerifyResults.h"

class Lexicon;
class MainLexicon;
struct CheckInput;
struct CheckOutput;

// Copies src without its hyphenation points and junction units; real
// hyphens ("--") stay.
void StripHyphenationPoints(char16_t* dst, const char16_t* src);

class Verifier {
 public:
  explicit Verifier(CheckContext& context) : context(context) {}
  // For a whole check over a call list that is built and stays so while
  // the verifier lives: a list of one main lexicon, the usual call, is
  // recognised once instead of at every lookup.
  struct OverBuiltList {};
  Verifier(CheckContext& context, OverBuiltList);

  // One lexicon's answer: a main lexicon's match walk over its trie
  // (TrieSearch::MatchWord), or a user list's entries (UserList::Verify). 0
  // when the lexicon does not hold the word.
  uint32_t Verify(Lexicon& lexicon, const char16_t* word);
  uint32_t Verify(const MainLexicon& lexicon, const char16_t* word);
  // The word's stored form from one lexicon into output, which has room
  // for storedFormUnits units (a compound's parts are spelled behind the
  // outermost lookup's start): nonzero when found. A user list holds none.
  uint32_t LookupStoredForm(const Lexicon& lexicon, const char16_t* word, char16_t* output);
  uint32_t LookupStoredForm(const MainLexicon& lexicon, const char16_t* word, char16_t* output);

  // Whether no lexicon of the call list can take a word that holds the
  // unit, in any case of it: known only over one main lexicon.
  bool NoneTakesUnit(char16_t unit) const;

  // The verdict on a word of a check. Replacements are appended to the
  // output when one is given.
  VerifyResult VerifyWithVariants(const char16_t* word, const CheckInput& input, CheckOutput* output);
  // The verdicts over the call list, and one lexicon's.
  VerifyResult VerifyInLexicons(const char16_t* word, CheckOutput* output);
  [[gnu::noinline]] VerifyResult VerifyInCallList(const char16_t* word, CheckOutput* output);
  VerifyResult VerifyVariant(const char16_t* word, CheckOutput* output);
  VerifyResult VerifyInLexicon(const char16_t* word, Lexicon& lexicon, CheckOutput* output);
  // The text without its hyphenation points, verified over the context's
  // call list without an output record (a compound's joined text).
  VerifyResult ReverifyWhole(const char16_t* text);

 private:
  VerifyResult AnswerVerdict(uint32_t v) const;
  // A main lexicon's verdict, which gives no replacement.
  VerifyResult VerifyInMain(const char16_t* word, const MainLexicon& lexicon);
  // One lexicon's verdict on the word, without an output record.
  VerifyResult VerifyQuietly(const char16_t* word, Lexicon& lexicon);
  // What the word as written left open: its case variants, and for a word
  // in capitals the stored forms; mismatch as the word as written left it.
  VerifyResult VerifyCaseVariants(const char16_t* word, CheckOutput* output, bool mismatch);
  // The all-capitals word against the stored forms of the call list.
  VerifyResult MatchStoredForms(const char16_t* word, bool& mismatch);

  CheckContext& context;
  // Set only over a built list that holds one main lexicon and nothing else.
  const MainLexicon* soleMain = nullptr;
};
