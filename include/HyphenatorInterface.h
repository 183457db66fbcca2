/* The hyphenator interface: its records and its eight exports, everything a
   host of the hyphenator library needs. Plain C (C99) and C++ alike. */
#ifndef VORPEL_HYPHENATOR_INTERFACE_H
#define VORPEL_HYPHENATOR_INTERFACE_H

#include "ProofingInterface.h"

/* The hyphenator's own result codes: a pattern file that cannot be opened
   or is not accepted; HyphenatorCheck with an output count of 0. */
VORPEL_CONSTANT(ResultCode, ResultPatternFileError, 0x00000003u);
VORPEL_CONSTANT(ResultCode, ResultNoRoom, 0x00000006u);

/* HyphenOutput.breakCodes: entry j describes the boundary between units j
   and j+1. */
VORPEL_CONSTANT(uint32_t, BreakNone, 0);
VORPEL_CONSTANT(uint32_t, BreakHyphen, 1);
VORPEL_CONSTANT(uint32_t, BreakAfterHyphen, 4);
VORPEL_CONSTANT(uint32_t, BreakWithChange, 5);

/* HyphenOutput.caseClass of a word in lower case. */
VORPEL_CONSTANT(uint32_t, CaseLower, 0);

typedef struct HyphenInput {
  const VorpelUnit* word;  /* zero-terminated */
  const int32_t* lexicons; /* lexicon ids */
  uint32_t lexiconCount;   /* must be 1 */
} HyphenInput;

typedef struct HyphenOutput {
  uint32_t* breakCodes;     /* entry j: the boundary between units j and j+1 */
  VorpelUnit* changeBuffer; /* parallel to breakCodes */
  uint32_t count;           /* entries of each array, 1 to 512 */
  uint32_t caseClass;       /* written by the pattern road */
} HyphenOutput;

#if UINTPTR_MAX == 0xFFFFFFFFu
VORPEL_ASSERT_LAYOUT(HyphenInput, sizeof(HyphenInput) == 12 && offsetof(HyphenInput, lexiconCount) == 8);
VORPEL_ASSERT_LAYOUT(HyphenOutput, sizeof(HyphenOutput) == 16 && offsetof(HyphenOutput, caseClass) == 12);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
VORPEL_ASSERT_LAYOUT(HyphenInput, sizeof(HyphenInput) == 24 && offsetof(HyphenInput, lexiconCount) == 16);
VORPEL_ASSERT_LAYOUT(HyphenOutput, sizeof(HyphenOutput) == 24 && offsetof(HyphenOutput, caseClass) == 20);
#endif

VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorCheck(int32_t instance, const HyphenInput* input, HyphenOutput* output);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorCloseLex(int32_t instance, int32_t lexicon, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorGetOptions(int32_t instance, uint32_t option, uint32_t* valueOut);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorInit(int32_t* instanceOut, const InitParams* params);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorOpenLex(int32_t instance, const LexiconOpenIn* input,
                                                     LexiconOpenOut* output);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorSetOptions(uint32_t instance, uint32_t option, uint32_t value);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorTerminate(int32_t instance, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL HyphenatorVersion(VersionInfo* info);

#endif
