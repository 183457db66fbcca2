// The lock-state call that a layer may stand in front of, as a test wraps
// the real wait to fail it as a wait on a kernel object that could not be
// made fails. WaitForLockChange of Platform.h goes through the table in
// force; the system's own wait never asks anyone before it waits.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Platform.h"

namespace platform {

struct LockCalls {
  bool (*waitForChange)(LockState* state, const std::atomic<uint32_t>& word, uint32_t seen);
};

// The system's own calls, for a wrapping layer to pass on to.
extern const LockCalls systemLockCalls;

// Puts calls in force for every lock of the process; null puts the
// system's own back. The table must outlive every wait that may still be
// running through it.
void UseLockCalls(const LockCalls* calls);

}  // namespace platform
