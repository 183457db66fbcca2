// SpellerSetOptions, SpellerGetOptions and SpellerDebugCommand.
#include "speller/ExportFrame.h"
#include "include/SpellerInterface.h"

uint32_t VORPEL_CALL SpellerSetOptions(int32_t session, uint32_t optionId, uint32_t value) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // This runs under only the shared hold of globalLock, so it can overlap other calls on the
    // same session.
    return WithSession(session, [&](SpellEngine& engine) { return engine.SetOptions(optionId, value); });
  });
}

uint32_t VORPEL_CALL SpellerGetOptions(int32_t session, uint32_t optionId, uint32_t* valueOut) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // valueOut goes to the engine as given, and nothing here probes it.
    return WithSession(session, [&](SpellEngine& engine) { return engine.GetOptions(optionId, valueOut); });
  });
}

uint32_t VORPEL_CALL SpellerDebugCommand(int32_t session, uint32_t command) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // Any command value is passed on, and its meaning and result belong to the engine.
    return WithSession(session, [&](SpellEngine& engine) { return engine.DebugCommand(command); });
  });
}
