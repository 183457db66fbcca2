/* The speller interface (version 3): its records, its constants and its
   seventeen exports, everything a host of the speller library needs.
   Plain C (C99) and C++ alike. */
#ifndef VORPEL_SPELLER_INTERFACE_H
#define VORPEL_SPELLER_INTERFACE_H

#include "ProofingInterface.h"

/* SpellerCheck's commands. */
VORPEL_CONSTANT(uint32_t, CommandVerify, 2);
/* The command numbers are not contiguous (5, 6, 8 and 9 have no constant here), so compare by
   equality rather than by range. */
VORPEL_CONSTANT(uint32_t, CommandSuggest, 3);
VORPEL_CONSTANT(uint32_t, CommandEndSuggest, 4);
VORPEL_CONSTANT(uint32_t, CommandAnagrams, 7);
VORPEL_CONSTANT(uint32_t, CommandVerifyExtended, 10);

/* CheckInput.state: keep the sentence state and the previous word of the
   last call; accepted without effect (but not with StateContinue); every
   word counts as found. */
VORPEL_CONSTANT(uint32_t, StateContinue, 0x1);
/* These are single bits and combine with OR: StateContinue | StateKeep is 0x3. */
VORPEL_CONSTANT(uint32_t, StateKeep, 0x2);
VORPEL_CONSTANT(uint32_t, StateNoVerify, 0x4);
/* The OR of the three named bits, 0x1 | 0x2 | 0x4 = 0x7; a state bit outside it has no name here. */
VORPEL_CONSTANT(uint32_t, StateKnownBits, 0x7);

/* CheckOutput.status */
VORPEL_CONSTANT(uint32_t, StatusOk, 0);
/* One value per call goes into CheckOutput.status; the numbers skip 4, 5, 7 and 10, so a switch
   cannot assume a dense range. */
VORPEL_CONSTANT(uint32_t, StatusUnknownWord, 1);
VORPEL_CONSTANT(uint32_t, StatusReplaceFinal, 2);
VORPEL_CONSTANT(uint32_t, StatusReplaceOffer, 3);
VORPEL_CONSTANT(uint32_t, StatusOkWithPeriod, 6);
VORPEL_CONSTANT(uint32_t, StatusNoMoreSuggestions, 8);
VORPEL_CONSTANT(uint32_t, StatusOutputFull, 9);
VORPEL_CONSTANT(uint32_t, StatusRepeatedWord, 11);

/* SpellerSetOptions' option bits; SetOptions accepts OptionsAccepted and
   keeps OptionsSupported. */
VORPEL_CONSTANT(uint32_t, OptionSuggestFromUserFiles, 0x1);
/* Each option is one bit, so one value sets several at once by OR. */
VORPEL_CONSTANT(uint32_t, OptionIgnoreAllCaps, 0x2);
VORPEL_CONSTANT(uint32_t, OptionIgnoreDigits, 0x4);
VORPEL_CONSTANT(uint32_t, OptionIgnoreRoman, 0x8);
VORPEL_CONSTANT(uint32_t, OptionRepeatedWords, 0x40);
VORPEL_CONSTANT(uint32_t, OptionRatings, 0x400);
VORPEL_CONSTANT(uint32_t, OptionIgnoreSingleLetters, 0x20000);
VORPEL_CONSTANT(uint32_t, OptionIgnoreCapitalised, 0x40000);
/* 0x10000 more than OptionsSupported, a bit that no constant here names; by the rule above it is
   accepted but not kept. */
VORPEL_CONSTANT(uint32_t, OptionsAccepted, 0x7044F);
/* The OR of the eight named bits: 0xF + 0x40 + 0x400 + 0x20000 + 0x40000 = 0x6044F. */
VORPEL_CONSTANT(uint32_t, OptionsSupported, 0x6044F);

/* SpellerBuiltinUdr's and SpellerAddChangeUdr's list types: replacements
   offered, replacements made, the user's own words. */
VORPEL_CONSTANT(int32_t, BuiltinTypeCount, 3);

/* What SpellerVersion reports in VersionInfo.capabilities. */
VORPEL_CONSTANT(uint32_t, SpellerCapabilities, 0x10A);

/* 16 bytes on 32-bit builds; on 64-bit the 8-byte pointer puts rating at 16, and padding to 8-byte
   alignment makes 24. */
typedef struct SuggestionEntry {
  VorpelUnit* text;
  uint32_t errorStart;
  uint32_t errorLength;
  int32_t rating;
} SuggestionEntry;

/* Two pointers and five 4-byte fields: 8 + 20 = 28 bytes on 32-bit; on 64-bit 16 + 20 = 36, padded
   to 40, with rangeLength at 32. */
typedef struct CheckInput {
  const VorpelUnit* text;
  const int32_t* lexicons;
  uint32_t textLength;
  uint32_t lexiconCount;
  uint32_t state;
  uint32_t rangeStart;
  uint32_t rangeLength;
} CheckInput;

/* Two pointers and nine 4-byte fields: 8 + 36 = 44 bytes on 32-bit; on 64-bit 16 + 36 = 52, padded
   to 56, with bufferCapacity at 48. */
typedef struct CheckOutput {
  VorpelUnit* buffer; /* zero-separated strings, ended by an extra zero */
  SuggestionEntry* entries;
  uint32_t errorStart;
  uint32_t errorLength;
  uint32_t processedStart;
  uint32_t processedLength;
  uint32_t status;
  uint32_t entryCount;
  uint32_t entryCapacity;
  uint32_t bufferUsed;
  uint32_t bufferCapacity;
} CheckOutput;

#if UINTPTR_MAX == 0xFFFFFFFFu
/* Adding, removing or reordering a field changes these sizes or offsets, and the build then fails
   for that pointer width. */
VORPEL_ASSERT_LAYOUT(SuggestionEntry, sizeof(SuggestionEntry) == 16);
VORPEL_ASSERT_LAYOUT(CheckInput, sizeof(CheckInput) == 28 && offsetof(CheckInput, rangeLength) == 24);
VORPEL_ASSERT_LAYOUT(CheckOutput, sizeof(CheckOutput) == 44 && offsetof(CheckOutput, bufferCapacity) == 40);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
VORPEL_ASSERT_LAYOUT(SuggestionEntry, sizeof(SuggestionEntry) == 24 && offsetof(SuggestionEntry, rating) == 16);
VORPEL_ASSERT_LAYOUT(CheckInput, sizeof(CheckInput) == 40 && offsetof(CheckInput, rangeLength) == 32);
VORPEL_ASSERT_LAYOUT(CheckOutput, sizeof(CheckOutput) == 56 && offsetof(CheckOutput, bufferCapacity) == 48);
#endif

/* All seventeen exports but SpellerBuiltinUdr and FindWords return a uint32_t result; those two
   return int32_t. */
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerVersion(VersionInfo* info);
/* The session written through sessionOut is what the calls below that take a session expect. */
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerInit(int32_t* sessionOut, const InitParams* params);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerTerminate(int32_t session, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerSetOptions(int32_t session, uint32_t optionId, uint32_t value);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetOptions(int32_t session, uint32_t optionId, uint32_t* valueOut);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerDebugCommand(int32_t session, uint32_t command);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerOpenLex(int32_t session, const LexiconOpenIn* input, LexiconOpenOut* output);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerCloseLex(int32_t session, int32_t lexicon, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerCheck(int32_t session, uint32_t command, const CheckInput* input,
                                                CheckOutput* output);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerAddUdr(int32_t session, int32_t lexicon, const VorpelUnit* word);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerAddChangeUdr(int32_t session, uint32_t listType, const VorpelUnit* word,
                                                       const VorpelUnit* replacement);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerDelUdr(int32_t session, int32_t lexicon, const VorpelUnit* word);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerClearUdr(int32_t session, int32_t lexicon);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetSizeUdr(int32_t session, int32_t lexicon, uint32_t* countOut);
/* Fills the same CheckOutput record that SpellerCheck writes. */
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetListUdr(int32_t session, int32_t lexicon, int32_t startIndex,
                                                     CheckOutput* output);
VORPEL_EXPORT int32_t VORPEL_CALL SpellerBuiltinUdr(int32_t session, uint32_t listType);
/* Its six parameters have no names; as an int32_t, ResultNotImplemented's 0xFFFFFFF7 reads as -9. */
VORPEL_EXPORT int32_t VORPEL_CALL FindWords(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);

#endif
