// The hyphenator's exported interface and the records only it uses. Field
// order and widths are fixed; the sizes hold for the 32-bit build, and the
// 64-bit builds follow the platform's natural layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/ExportConvention.h"
#include "engine/InterfaceRecords.h"

struct HyphenInput {
  const char16_t* word;      // zero-terminated
  const int32_t* lexicons;   // lexicon ids
  uint32_t lexiconCount;     // must be 1
};

struct HyphenOutput {
  uint32_t* breakCodes;    // entry j: the boundary between units j and j+1
  char16_t* changeBuffer;  // parallel to breakCodes
  uint32_t count;          // entries of each array, 1 to 512
  uint32_t caseClass;      // written by the pattern road
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(HyphenInput) == 12 && offsetof(HyphenInput, lexiconCount) == 8);
static_assert(sizeof(HyphenOutput) == 16 && offsetof(HyphenOutput, caseClass) == 12);
#else
static_assert(sizeof(HyphenInput) == 24 && offsetof(HyphenInput, lexiconCount) == 16);
static_assert(sizeof(HyphenOutput) == 24 && offsetof(HyphenOutput, caseClass) == 20);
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
