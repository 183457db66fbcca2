// The speller's exported interface. On 32-bit Windows the exports use the
// platform's API calling convention with undecorated names (the module
// definition file gives the names and ordinals); elsewhere they are plain C
// functions and the only symbols the library exports.
#pragma once

#include <cstdint>

#include "engine/InterfaceRecords.h"

#if defined(_WIN32) && !defined(_WIN64)
#define SPELLER_CALL __stdcall
#else
#define SPELLER_CALL
#endif

#if defined(_WIN32)
#define SPELLER_EXPORT extern "C"
#else
#define SPELLER_EXPORT extern "C" __attribute__((visibility("default")))
#endif

SPELLER_EXPORT uint32_t SPELLER_CALL SpellerVersion(VersionInfo* info);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerInit(int32_t* sessionOut, const InitParams* params);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerTerminate(int32_t session, uint32_t force);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerSetOptions(int32_t session, uint32_t optionId, uint32_t value);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerGetOptions(int32_t session, uint32_t optionId, uint32_t* valueOut);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerDebugCommand(int32_t session, uint32_t command);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerOpenLex(int32_t session, const LexiconOpenIn* input,
                                                    LexiconOpenOut* output);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerCloseLex(int32_t session, int32_t lexicon, uint32_t force);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerCheck(int32_t session, uint32_t command, const CheckInput* input,
                                                  CheckOutput* output);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerAddUdr(int32_t session, int32_t lexicon, const char16_t* word);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerAddChangeUdr(int32_t session, uint32_t listType, const char16_t* word,
                                                         const char16_t* replacement);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerDelUdr(int32_t session, int32_t lexicon, const char16_t* word);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerClearUdr(int32_t session, int32_t lexicon);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerGetSizeUdr(int32_t session, int32_t lexicon, uint32_t* countOut);
SPELLER_EXPORT uint32_t SPELLER_CALL SpellerGetListUdr(int32_t session, int32_t lexicon, int32_t startIndex,
                                                       CheckOutput* output);
SPELLER_EXPORT int32_t SPELLER_CALL SpellerBuiltinUdr(int32_t session, uint32_t listType);
SPELLER_EXPORT int32_t SPELLER_CALL FindWords(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
