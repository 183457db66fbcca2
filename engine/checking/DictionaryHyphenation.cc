// The hyphenator's question to the engine: the word's stored form, with its
// permitted breaks, from the first open lexicon that knows the word.
#include "engine/InterfaceRecords.h"
#include "engine/checking/CheckDriver.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/MainLexicon.h"

namespace {

// Only a main lexicon with words gives stored forms.
bool AnyGivesForms(const CheckContext& context) {
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const MainLexicon* main = AsMainLexicon(*context.callList[i]);
    if (main != nullptr && !main->Trie().IsEmpty()) return true;
  }
  return false;
}

}  // namespace

HyphenationAnswer CheckDriver::HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer,
                                             uint32_t capacity, const LexiconsInForce* inForce) {
  if (word == nullptr || buffer == nullptr) return HyphenationAnswer::Failed(ResultBadArgument);
  CheckContext context = NewLookupContext();
  // No handle array and one handle: every open lexicon.
  const CheckInput input{word, nullptr, length, 1, 0, 0, length};
  SuggestionEntry entry{};
  CheckOutput output{buffer, &entry, 0, 0, 0, 0, 0, 0, 1, 0, capacity};
  ReadLockGuard guard(engineLock);
  if (inForce != nullptr && !inForce->Holds()) return HyphenationAnswer::Failed(ResultBadLexiconId);
  // A range too long for a word (ResultOutOfMemory from the analysis) is no
  // lexicon's word either; nor is any word when no open lexicon gives stored
  // forms, and then the word need not be cut.
  if (const ResultCode built = BuildWordCallList(context, input); built != ResultOk)
    return built == ResultOutOfMemory ? HyphenationAnswer::NotFound() : HyphenationAnswer::Failed(built);
  if (!AnyGivesForms(context)) return HyphenationAnswer::NotFound();
  CutWord(context, context.word, input, output);
  return LookupFormInLexicons(context, context.word, output) ? HyphenationAnswer::Found()
                                                             : HyphenationAnswer::NotFound();
}

bool CheckDriver::LookupFormInLexicons(CheckContext& context, const char16_t* word, CheckOutput& output) {
  for (int32_t i = 0; i < context.callListCount; ++i) {
    context.candidate[0] = 0;
    if (Verifier(context).LookupStoredForm(*context.callList[i], word, context.candidate) == 0) continue;
    // A form that does not fit is no answer: the caller then hyphenates by
    // its patterns.
    return context.AppendSuggestion(context.candidate, -1, &output) == 0;
  }
  return false;
}
