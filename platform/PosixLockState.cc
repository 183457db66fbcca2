// Stand-in for the two kernel mutexes and two manual-reset events of the
// Windows lock: one mutex guards the counters, one condition variable wakes
// everyone whose wait condition may have changed.
#include "platform/Platform.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

struct LockState {
  std::mutex stateMutex;
  std::condition_variable changed;
  int32_t readers = 0;
  // Registered writers, waiting or holding, each re-entry counted.
  int32_t writers = 0;
  // What the Windows writer mutex records: its owner and recursion depth.
  std::thread::id owner;
  int32_t ownerDepth = 0;
};

LockState* CreateLockState() { return new LockState; }

void DestroyLockState(LockState* state) { delete state; }

bool AcquireShared(LockState* state) {
  std::unique_lock<std::mutex> guard(state->stateMutex);
  state->changed.wait(guard, [state] { return state->writers == 0; });
  ++state->readers;
  return true;
}

bool ReleaseShared(LockState* state) {
  std::lock_guard<std::mutex> guard(state->stateMutex);
  if (state->readers <= 0) return false;
  if (--state->readers == 0) state->changed.notify_all();
  return true;
}

bool AcquireExclusive(LockState* state) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> guard(state->stateMutex);
  // Registering first keeps every later shared request out.
  ++state->writers;
  state->changed.wait(guard, [state, self] {
    return state->readers == 0 && (state->ownerDepth == 0 || state->owner == self);
  });
  state->owner = self;
  ++state->ownerDepth;
  return true;
}

bool ReleaseExclusive(LockState* state) {
  std::lock_guard<std::mutex> guard(state->stateMutex);
  if (state->ownerDepth == 0 || state->owner != std::this_thread::get_id()) return false;
  if (--state->ownerDepth == 0) state->owner = std::thread::id();
  --state->writers;
  state->changed.notify_all();
  return true;
}

}  // namespace platform
