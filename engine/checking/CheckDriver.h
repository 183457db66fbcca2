// SpellerCheck's engine side up to the suggestions: the start of every
// command, the verification of a range word by word under the host's
// options, the word that the suggestion commands and dictionary
// hyphenation work on, and the call's list of lexicons. Built for one call
// over the engine's options, carry-over, lexicon table and lock; the
// suggestion commands run on it (Suggester::Command).
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "engine/checking/CallListCache.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/HyphenationAnswer.h"
#include "engine/lexicon/LexiconTable.h"
#include "engine/text/CarryOver.h"
#include "include/ProofingInterface.h"

#include "include/ProofingInterface.h"
struct CheckInput;
struct CheckOutput;

class CheckDriver {
 public:
  CheckDriver(const std::atomic<uint32_t>& optionWord, CarryOver& carryOver, const LexiconTable& lexicons,
              ReaderWriterLock& engineLock, CallListCache& callLists)
      : optionWord(optionWord), carryOver(carryOver), lexicons(lexicons), engineLock(engineLock), callLists(callLists) {}

  // The record of one call, with the options in force now; a lookup's
  // record leaves out the costs of the suggestion searches.
  CheckContext NewContext() const { return CheckContext(optionWord.load(), carryOver); }
  CheckContext NewLookupContext() const {
    return CheckContext(optionWord.load(), carryOver, CheckContext::WithoutCosts{});
  }
  ReaderWriterLock& EngineLock() const { return engineLock; }

  // What every command does first: the output's counters and the first two
  // units of its buffer reset, the carry-over kept or cleared as the input's
  // state says, the processed range at its start.
  void StartCommand(const CheckInput& input, CheckOutput& output);
  // Command 4.
  ResultCode EndSuggestions(CheckOutput& output);
  // Commands 2 and 10, under the engine lock: the range word by word.
  ResultCode VerifyRange(uint32_t command, const CheckInput& input, CheckOutput& output, bool lexiconsReadable);

  // Cuts the first word of the range for the suggestion commands and for
  // dictionary hyphenation: call list, word, position and case code.
  ResultCode AnalyseWord(CheckContext& context, char16_t* word, const CheckInput& input, CheckOutput& output);
  // AnalyseWord's two parts: the call list (ResultOutOfMemory for a range
  // too long for a word), then the word, position and case code.
  ResultCode BuildWordCallList(CheckContext& context, const CheckInput& input);
  void CutWord(CheckContext& context, char16_t* word, const CheckInput& input, CheckOutput& output);
  // CutWord without the case code: the word and its position; the word's
  // flags (the tokeniser's classes and trailing marks).
  uint32_t TakeRangeWord(char16_t* word, const CheckInput& input, CheckOutput& output);
  // Under the engine lock, held either way.
  ResultCode BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode);
  ResultCode AddToCallList(CheckContext& context, int64_t handle, uint32_t mode);

  // The word's stored form from the first open lexicon that knows it, with
  // U+00AD at every permitted break, into buffer: found, or not found (also
  // when the form does not fit), or failed with the result of the word's
  // analysis. With inForce given and not holding, failed with
  // ResultBadLexiconId and nothing searched.
  HyphenationAnswer HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer, uint32_t capacity,
                                  const LexiconsInForce* inForce);
  // Whether a lexicon gave the word's form and it fitted into output.
  bool LookupFormInLexicons(CheckContext& context, const char16_t* word, CheckOutput& output);

 private:
  const std::atomic<uint32_t>& optionWord;
  CarryOver& carryOver;
  const LexiconTable& lexicons;
  ReaderWriterLock& engineLock;
  CallListCache& callLists;
};
