// The start of every command, command 4, the verification of a range word
// by word under the host's options, the word of the suggestion commands,
// the call's list of lexicons, and the hyphenator's question: the word's
// stored form, with its permitted breaks, from the first open lexicon that
// knows the word.
#include "engine/checking/CheckDriver.h"

#include "engine/InterfaceRecords.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/text/CaseCode.h"
#include "engine/text/CharClassTable.h"
#include "engine/text/WideString.h"
#include "include/SpellerInterface.h"

namespace {

// The suggestion commands and dictionary hyphenation work on words shorter
// than this.
constexpr uint32_t suggestRangeLimit = 200;
// Below this share of lower-case letters, in percent, a word is re-cased
// as one in capitals.
constexpr uint32_t lowerSharePercent = 26;

constexpr uint32_t letterClasses = ClassUpper | ClassLower | ClassCaseless;

bool HasDigit(const char16_t* word) { return WideSpanNotInSet(word, "0123456789") != WideLength(word); }

bool IsRoman(const char16_t* word) {
  const size_t length = WideLength(word);
  return WideSpanInSet(word, "ivxlcdm") == length || WideSpanInSet(word, "IVXLCDM") == length;
}

// A verdict as the host's status: the first four share their values, and
// a word known only with other hyphens is unknown.
static_assert(VerifyAccepted == StatusOk && VerifyUnknown == StatusUnknownWord &&
              VerifyReplaceFinal == StatusReplaceFinal && VerifyReplaceOffer == StatusReplaceOffer);
uint32_t StatusOf(VerifyResult r) { return r == VerifyHyphenMismatch ? StatusUnknownWord : static_cast<uint32_t>(r); }

// What an earlier word of the run left in the output is dropped.
void DiscardReplacements(CheckOutput& output) {
  if (output.entryCount == 0 && output.bufferUsed == 0) return;
  output.entryCount = 0;
  output.bufferUsed = 0;
  output.buffer[0] = 0;
  output.buffer[1] = 0;
}

// The replacements are those of the word at hand.
void PlaceReplacements(CheckOutput& output, uint32_t start, uint32_t length) {
  for (uint32_t i = 0; i < output.entryCount; ++i) {
    output.entries[i].errorStart = start;
    output.entries[i].errorLength = length;
  }
}

// Only a main lexicon with words gives stored forms.
bool AnyGivesForms(const CheckContext& context) {
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const MainLexicon* main = AsMainLexicon(*context.callList[i]);
    if (main != nullptr && !main->Trie().IsEmpty()) return true;
  }
  return false;
}

}  // namespace

void CheckDriver::StartCommand(const CheckInput& input, CheckOutput& output) {
  output.entryCount = 0;
  output.bufferUsed = 0;
  if (output.buffer != nullptr) {
    output.buffer[0] = 0;
    output.buffer[1] = 0;
  }
  if ((input.state & StateContinue) == 0) {
    carryOver.SetSentenceState(0);
    carryOver.ClearPreviousWord();
  }
  output.processedStart = input.rangeStart;
  output.processedLength = 0;
}

ResultCode CheckDriver::EndSuggestions(CheckOutput& output) {
  output.bufferUsed += 1;
  output.status = StatusNoMoreSuggestions;
  return ResultOk;
}

ResultCode CheckDriver::AnalyseWord(CheckContext& context, char16_t* word, const CheckInput& input,
                                    CheckOutput& output) {
  if (const ResultCode built = BuildWordCallList(context, input); built != ResultOk) return built;
  CutWord(context, word, input, output);
  return ResultOk;
}

ResultCode CheckDriver::BuildWordCallList(CheckContext& context, const CheckInput& input) {
  if (input.rangeLength >= suggestRangeLimit) return ResultOutOfMemory;
  const uint32_t mode = (context.options & OptionSuggestFromUserFiles) != 0 ? 1 : 0;
  return BuildCallList(context, &input, mode);
}

void CheckDriver::CutWord(CheckContext& context, char16_t* word, const CheckInput& input, CheckOutput& output) {
  const uint32_t flags = TakeRangeWord(word, input, output);
  CaseCode caseCode = ComputeCaseCode(word, flags, carryOver.SentenceState());
  if (caseCode != CaseCodePlain && caseCode != CaseCodeAllCaps) {
    uint32_t upper = 0;
    uint32_t lower = 0;
    for (const char16_t* u = word; *u != 0; ++u) {
      const uint16_t cls = CharClassOf(*u);
      if ((cls & ClassUpper) != 0) ++upper;
      if ((cls & ClassLower) != 0) ++lower;
    }
    if (upper + lower != 0 && lower * 100 / (lower + upper) < lowerSharePercent) caseCode = CaseCodeAllCaps;
  }
  context.caseCode = caseCode;
  output.status = StatusOk;
}

uint32_t CheckDriver::TakeRangeWord(char16_t* word, const CheckInput& input, CheckOutput& output) {
  const char16_t* const text = input.text;
  const char16_t* const textEnd = text + input.textLength;
  const char16_t* const last = text + input.rangeStart + input.rangeLength;
  const char16_t* p = Tokeniser(carryOver).SkipSeparators(text + input.rangeStart, last, textEnd);
  uint32_t flags = 0;
  const char16_t* start = p;
  const size_t g = Tokeniser::TakeSuggestWord(word, p, last, textEnd, flags, start);
  // The range is taken as one word.
  output.processedLength = input.rangeLength;
  output.errorLength = static_cast<uint32_t>(g);
  output.errorStart = static_cast<uint32_t>(start - text);
  return flags;
}

ResultCode CheckDriver::VerifyRange(uint32_t command, const CheckInput& input, CheckOutput& output,
                                    bool lexiconsReadable) {
  CheckContext context = NewLookupContext();
  context.lexiconsReadable = lexiconsReadable;
  ReadLockGuard guard(engineLock);
  if (const ResultCode built = BuildCallList(context, &input, 1); built != ResultOk) return built;
  const uint32_t options = context.options;
  const char16_t* const text = input.text;
  const char16_t* const textEnd = text + input.textLength;
  const char16_t* const last = text + input.rangeStart + input.rangeLength;
  char16_t* const word = context.word;
  const Tokeniser tokeniser(carryOver);
  Verifier verifier(context, Verifier::OverBuiltList{});

  const char16_t* cur = text + input.rangeStart;
  size_t g = 0;
  uint32_t e = StatusOk;
  for (;;) {
    cur = tokeniser.SkipSeparators(cur + g, last, textEnd);
    uint32_t flags = 0;
    g = Tokeniser::TakeWord(word, cur, last, textEnd, flags);
    if (g == 0) break;
    DiscardReplacements(output);

    if ((flags & letterClasses) == 0) {
      carryOver.ClearPreviousWord();
    } else if (command == CommandVerify && g == 1 && cur + 1 < textEnd && cur[1] == u'.') {
      // An initial: the letter and its period are passed over unverified.
      carryOver.SetSentenceState(0);
      carryOver.ClearPreviousWord();
      ++cur;
    } else {
      // Only 0 or 1 is ever held, so the shift clears it: a verified word's
      // case is never judged by the sentence-start rule.
      carryOver.SetSentenceState(static_cast<int16_t>(carryOver.SentenceState() >> 1));
      bool repeated = false;
      if ((options & OptionRepeatedWords) != 0 && carryOver.RepeatsPreviousWord(word)) {
        e = StatusRepeatedWord;
        repeated = true;
      }
      const bool skipped = ((options & OptionIgnoreCapitalised) != 0 && IsUpperCase(word[0]) != 0) ||
                           ((options & OptionIgnoreDigits) != 0 && HasDigit(word));
      bool leave = false;
      if (!skipped) {
        context.caseCode = ComputeCaseCode(word, flags, carryOver.SentenceState());
        for (;;) {
          if (g == 1 && (options & OptionIgnoreSingleLetters) != 0) break;
          if ((options & OptionIgnoreAllCaps) != 0 && (flags & ClassLower) == 0) break;
          if ((options & OptionIgnoreRoman) != 0 && IsRoman(word)) break;
          // A trailing unit that no lexicon of the call has makes the word
          // unknown with it, and nothing else: it is stripped unlooked-up.
          if ((flags & TrailingUnit) != 0 && (input.state & StateNoVerify) == 0 && verifier.NoneTakesUnit(cur[g - 1]))
            e = StatusUnknownWord;
          else
            e = StatusOf(verifier.VerifyWithVariants(word, input, &output));
          PlaceReplacements(output, static_cast<uint32_t>(cur - text), static_cast<uint32_t>(g));
          if ((flags & (TrailingUnit | TrailingHyphen)) == 0) break;
          if (e == StatusOk) {
            e = StatusOkWithPeriod;
            leave = true;
            break;
          }
          if (e != StatusUnknownWord) break;
          // Strip the trailing unit, or the hyphen ("--") it was written as.
          size_t length = WideLength(word);
          word[--length] = 0;
          if ((cur[g - 1] == u'-' || cur[g - 1] == 0x2011) && length > 0) word[--length] = 0;
          --g;
          if ((flags & TrailingUnit) != 0)
            flags &= ~TrailingUnit;
          else
            flags &= ~TrailingHyphen;
          e = StatusOk;
        }
      }
      if (!leave && e == StatusOk && repeated) {
        e = StatusRepeatedWord;
        break;
      }
    }
    if (cur >= last) break;
    if (e != StatusOk && e != StatusOkWithPeriod) break;
    // A word that reached the range's end leaves nothing for the skip to
    // see and no word to take: the pass that finds so ends where this does.
    if (cur + g >= last) {
      cur = last;
      g = 0;
      break;
    }
  }

  output.status = e;
  output.processedLength = static_cast<uint32_t>(cur - text) + static_cast<uint32_t>(g) - input.rangeStart;
  if (e != StatusOk) {
    output.errorStart = static_cast<uint32_t>(cur - text);
    output.errorLength = static_cast<uint32_t>(g);
  }
  // The end mark of the replacement list.
  if (output.entryCount > 0) output.bufferUsed += 1;
  return ResultOk;
}

ResultCode CheckDriver::BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode) {
  context.callListCount = 0;
  context.listedCount = 0;
  context.attachClasses = 0;
  if (input == nullptr) return ResultBadArgument;
  callLists.Refresh(lexicons, engineLock.WriteGeneration());
  // No handle array and one handle: every open lexicon.
  if (input->lexicons == nullptr && input->lexiconCount == 1) return callLists.EveryOpen().CopyInto(context);
  if (input->lexicons == nullptr || !context.lexiconsReadable) return ResultBadArgument;
  if (input->lexiconCount == 1)
    if (const CallListPart* kept = callLists.WithCaller(lexicons, input->lexicons[0], mode)) return kept->CopyInto(context);
  if (const ResultCode leading = callLists.Leading().CopyInto(context); leading != ResultOk) return leading;
  for (uint32_t i = 0; i < input->lexiconCount; ++i)
    if (const ResultCode added = AddToCallList(context, input->lexicons[i], mode); added != ResultOk) return added;
  return ResultOk;
}

ResultCode CheckDriver::AddToCallList(CheckContext& context, int64_t handle, uint32_t mode) {
  return context.CallList().AddHandle(lexicons, handle, mode);
}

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
  // A stored form's lookup takes either case of every unit and reads no
  // case code, so the word is only cut.
  TakeRangeWord(context.word, input, output);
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
