// The lock-state call of Platform.h that a wrapping layer may stand in
// front of. Only a thread that must sleep comes here; a lock taken at once
// never does.
#include "platform/LockCalls.h"

namespace platform {

namespace {

std::atomic<const LockCalls*> callsInForce{&systemLockCalls};

}  // namespace

void UseLockCalls(const LockCalls* calls) {
  callsInForce.store(calls == nullptr ? &systemLockCalls : calls, std::memory_order_release);
}

bool WaitForLockChange(LockState* state, const std::atomic<uint32_t>& word, uint32_t seen) {
  return callsInForce.load(std::memory_order_acquire)->waitForChange(state, word, seen);
}

}  // namespace platform
