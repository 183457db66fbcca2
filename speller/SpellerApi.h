// The speller's exported interface.
#pragma once

#include <cstdint>

#include "engine/ExportConvention.h"
#include "engine/InterfaceRecords.h"

// It needs no session, so a host can call it before SpellerInit.
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerVersion(VersionInfo* info);
// On success sessionOut holds a handle of 1 or more. If the engine's Init fails after the slot was
// allocated, it is set to -1.
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerInit(int32_t* sessionOut, const InitParams* params);
// When the engine's Terminate fails, the session stays open and its handle stays valid.
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerTerminate(int32_t session, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerSetOptions(int32_t session, uint32_t optionId, uint32_t value);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetOptions(int32_t session, uint32_t optionId, uint32_t* valueOut);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerDebugCommand(int32_t session, uint32_t command);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerOpenLex(int32_t session, const LexiconOpenIn* input, LexiconOpenOut* output);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerCloseLex(int32_t session, int32_t lexicon, uint32_t force);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerCheck(int32_t session, uint32_t command, const CheckInput* input,
                                                CheckOutput* output);
// Only the word's first unit is probed, and lexicon 0 is refused.
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerAddUdr(int32_t session, int32_t lexicon, const char16_t* word);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerAddChangeUdr(int32_t session, uint32_t listType, const char16_t* word,
                                                       const char16_t* replacement);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerDelUdr(int32_t session, int32_t lexicon, const char16_t* word);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerClearUdr(int32_t session, int32_t lexicon);
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetSizeUdr(int32_t session, int32_t lexicon, uint32_t* countOut);
// The output buffer must have room for at least 2 units.
VORPEL_EXPORT uint32_t VORPEL_CALL SpellerGetListUdr(int32_t session, int32_t lexicon, int32_t startIndex,
                                                     CheckOutput* output);
// This returns an int32_t rather than a result code, and gives 0 for a zero or unknown session.
VORPEL_EXPORT int32_t VORPEL_CALL SpellerBuiltinUdr(int32_t session, uint32_t listType);
// None of the parameters is read, and the result is ResultNotImplemented cast to int32_t.
VORPEL_EXPORT int32_t VORPEL_CALL FindWords(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
