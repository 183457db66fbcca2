// The waits of the reader/writer lock: the kernel's futex, on the lock's own
// word, through the standard library's atomic waits. They need no state of
// their own; the allocation only tells a live lock from an inert one.
#include "platform/LockCalls.h"
#include "platform/Platform.h"

namespace platform {

struct LockState {};

LockState* CreateLockState() { return new LockState; }

void DestroyLockState(LockState* state) { delete state; }

namespace {

bool Wait(LockState* /*state*/, const std::atomic<uint32_t>& word, uint32_t seen) {
  word.wait(seen, std::memory_order_relaxed);
  return true;
}

}  // namespace

const LockCalls systemLockCalls{Wait};

void WakeLockWaiters(LockState* /*state*/, std::atomic<uint32_t>& word) { word.notify_all(); }

}  // namespace platform
