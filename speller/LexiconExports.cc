// SpellerOpenLex, SpellerCloseLex and SpellerBuiltinUdr.
#include "engine/Probes.h"
#include "speller/ExportFrame.h"
#include "include/SpellerInterface.h"

uint32_t VORPEL_CALL SpellerOpenLex(int32_t session, const LexiconOpenIn* input, LexiconOpenOut* output) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    // Handle 0 is turned away before globalLock is taken, because AllocateSession hands out slots
    // from 1 onward, so 0 never names a session.
    if (session == 0) return ResultBadHandle;
    if (output == nullptr || input == nullptr) return ResultBadArgument;
    if (ProbeReadable(input, sizeof *input) != ResultOk) return ResultBadArgument;
    if (ProbeWritable(output, sizeof *output) != ResultOk) return ResultBadArgument;
    // These fields are read only after output has passed its write probe. A null notice buffer is
    // accepted only when its capacity is 0.
    if (output->noticeBuffer == nullptr && output->noticeCapacity != 0) return ResultBadArgument;
    return WithSession(session, [&](SpellEngine& engine) { return engine.OpenLex(*input, *output); });
  });
}

uint32_t VORPEL_CALL SpellerCloseLex(int32_t session, int32_t lexicon, uint32_t force) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // The lexicon handle and the force flag reach the engine without checks here.
    return WithSession(session, [&](SpellEngine& engine) { return engine.CloseLex(lexicon, force); });
  });
}

int32_t VORPEL_CALL SpellerBuiltinUdr(int32_t session, uint32_t listType) {
  return Contained(int32_t{0}, [&]() -> int32_t {
    if (session == 0) return 0;
    // The same 0 is what a zero or unknown session gives.
    return WithSession(session, int32_t{0}, [&](SpellEngine& engine) { return engine.Dictionary().GetBuiltinList(listType); });
  });
}
