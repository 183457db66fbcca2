// SpellerVersion, SpellerInit, SpellerTerminate and FindWords.
#include "engine/Probes.h"
#include "engine/VendorNotice.h"
#include "engine/text/WideString.h"
#include "speller/ExportFrame.h"
#include "include/SpellerInterface.h"

namespace {
}

uint32_t VORPEL_CALL SpellerVersion(VersionInfo* info) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (ProbeWritable(info, sizeof *info) != ResultOk) return ResultBadArgument;
    // The capacity counts char16_t units and is signed, so a negative one is refused before it
    // becomes a byte size. For example, 10 units probe 20 bytes.
    if (info->noticeCapacity < 0) return ResultBadArgument;
    // With capacity 0 the notice buffer is never touched and may be null.
    if (info->noticeCapacity > 0) {
      if (ProbeWritable(info->noticeBuffer, info->noticeCapacity * sizeof(char16_t)) != ResultOk)
        return ResultBadArgument;
      WideCopyTerminated(info->noticeBuffer, vendorNotice, static_cast<size_t>(info->noticeCapacity));
    }
    info->apiVersion = InterfaceVersion;
    info->vendorVersion = VendorVersion;
    info->vendorId = VendorId;
    info->capabilities = SpellerCapabilities;
    return ResultOk;
  });
}

uint32_t VORPEL_CALL SpellerInit(int32_t* sessionOut, const InitParams* params) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (ProbeReadable(params, sizeof *params) != ResultOk) return ResultBadArgument;
    // Writable, not only readable: a read-only pointer must fail here, before
    // a session exists that nobody could name.
    if (ProbeWritable(sessionOut, sizeof *sessionOut) != ResultOk) return ResultBadArgument;
    // A version mismatch is reported before the lock is taken or a slot is allocated.
    if (params->apiVersion != InterfaceVersion) return ResultUnsupported;

    // The lock is exclusive because AllocateSession may replace sessionTable, which WithSession
    // reads under the shared hold.
    WriteLockGuard guard(globalLock);
    const int32_t session = AllocateSession();
    if (session < 0) return ResultOutOfMemory;
    *sessionOut = session;
    const ResultCode initialised = sessionTable[session]->Init(&params->apiVersion);
    // A failed Init deletes the new engine and empties its slot, and the handle written above is
    // withdrawn by setting it to -1.
    if (initialised != ResultOk) {
      RemoveSession(session);
      *sessionOut = -1;
    }
    return initialised;
  });
}

uint32_t VORPEL_CALL SpellerTerminate(int32_t session, uint32_t force) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // The lock is exclusive, so no WithSession operation can still be running on this engine when
    // RemoveSession deletes it.
    WriteLockGuard guard(globalLock);
    SpellEngine* engine = SessionEngine(session);
    if (engine == nullptr) return ResultBadHandle;
    // A failed flush keeps the session: the host may try again, or force.
    const ResultCode terminated = engine->Terminate(force);
    if (terminated != ResultOk) return terminated;
    RemoveSession(session);
    return ResultOk;
  });
}

int32_t VORPEL_CALL FindWords(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  // Only a hold it got is given back.
  if (globalLock.ReadLock()) globalLock.ReadUnlock();
  // The six arguments are ignored, and the answer is always ResultNotImplemented.
  return static_cast<int32_t>(ResultNotImplemented);
}
