// A layer in front of the lock's wait that fails as many waits as a test
// asks for, the same on every platform; every other wait passes on to the
// system's.
#include "tests/platform/LockFailures.h"

#include <atomic>

#include "platform/LockCalls.h"

namespace platform::lockFailures {

namespace {

std::atomic<int> waitsToFail{0};

bool Wait(LockState* state, const std::atomic<uint32_t>& word, uint32_t seen) {
  for (int left = waitsToFail.load(); left > 0;)
    if (waitsToFail.compare_exchange_weak(left, left - 1)) return false;
  return systemLockCalls.waitForChange(state, word, seen);
}

const LockCalls failingCalls{Wait};

}  // namespace

void FailNextWaits(int count) {
  UseLockCalls(&failingCalls);
  waitsToFail = count;
}

void Clear() {
  UseLockCalls(nullptr);
  waitsToFail = 0;
}

}  // namespace platform::lockFailures
