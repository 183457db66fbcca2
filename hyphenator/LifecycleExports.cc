// HyphenatorVersion, HyphenatorInit, HyphenatorTerminate and the options.
#include "engine/Contained.h"
#include "engine/Probes.h"
#include "hyphenator/CopyrightText.h"
#include "hyphenator/ExportFrame.h"
#include "hyphenator/HyphenatorApi.h"
#include "hyphenator/InstanceTable.h"

uint32_t VORPEL_CALL HyphenatorVersion(VersionInfo* info) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (info == nullptr || ProbeWritable(info, sizeof *info) != ResultOk) return ResultBadArgument;
    // A null notice buffer needs capacity 0; a negative capacity is refused, and capacity 0 copies
    // nothing.
    if (info->noticeBuffer == nullptr) {
      if (info->noticeCapacity != 0) return ResultBadArgument;
    } else {
      if (info->noticeCapacity < 0) return ResultBadArgument;
      if (info->noticeCapacity > 0) {
        if (ProbeWritable(info->noticeBuffer, sizeof(char16_t)) != ResultOk) return ResultBadArgument;
        CopyCopyrightText(info->noticeBuffer, static_cast<size_t>(info->noticeCapacity));
      }
    }
    // Written only after the notice checks pass, so a refused call returns before these fields
    // change.
    info->capabilities = 0;
    info->apiVersion = InterfaceVersion;
    info->vendorVersion = VendorVersion;
    info->vendorId = VendorId;
    return ResultOk;
  });
}

uint32_t VORPEL_CALL HyphenatorInit(int32_t* instanceOut, const InitParams* params) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (instanceOut == nullptr || ProbeWritable(instanceOut, sizeof *instanceOut) != ResultOk)
      return ResultBadArgument;
    if (params == nullptr || ProbeReadable(params, sizeof *params) != ResultOk) return ResultBadArgument;
    // The caller's interface version must match exactly; any other is unsupported rather than a
    // bad argument.
    if (params->apiVersion != InterfaceVersion) return ResultUnsupported;

    // Held until return, so the slot allocation and InitEngine both run under the one global write
    // lock.
    WriteLockGuard guard(globalLock);
    const int32_t id = AllocateInstance();
    *instanceOut = id;
    // The id is written before this check, so a failed allocation hands the caller the negative
    // id.
    if (id < 0) return ResultOutOfMemory;
    const ResultCode initialised = instanceTable[id]->InitEngine();
    if (initialised != ResultOk) {
      // A failed start destroys the slot and reports -1, so the caller is never given the id of an
      // instance that is gone.
      DestroyInstance(id);
      *instanceOut = -1;
    }
    return initialised;
  });
}

uint32_t VORPEL_CALL HyphenatorTerminate(int32_t instance, uint32_t force) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    return WithInstance<InstanceHold::Alone>(instance, [&](HyphenatorInstance& found) {
      // The instance is destroyed whatever TerminateEngine returns; its result is only passed
      // back.
      const ResultCode terminated = found.TerminateEngine(force);
      DestroyInstance(instance);
      return terminated;
    });
  });
}

// Every option, instance and value is refused as unsupported.
uint32_t VORPEL_CALL HyphenatorSetOptions(uint32_t, uint32_t, uint32_t) { return ResultUnsupported; }

uint32_t VORPEL_CALL HyphenatorGetOptions(int32_t instance, uint32_t option, uint32_t* valueOut) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (valueOut == nullptr || ProbeWritable(valueOut, sizeof *valueOut) != ResultOk) return ResultBadArgument;
    return WithInstance<InstanceHold::Shared>(instance, [&](HyphenatorInstance&) -> ResultCode {
      // Only option 1 is answered, and it always reads 0.
      if (option != 1) return ResultUnsupported;
      *valueOut = 0;
      return ResultOk;
    });
  });
}
