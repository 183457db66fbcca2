// The waits of the reader/writer lock on kernel objects: a mutex under
// which a sleeper tests the lock's word, a semaphore that hands each
// sleeper a token when it is woken, and an event by which the last of them
// tells the waker that all have theirs. The waker keeps the mutex until
// then, so no token can go to a thread that started to sleep after the
// wake.
#include "platform/LockCalls.h"
#include "platform/Platform.h"

#include <windows.h>

namespace platform {

struct LockState {
  HANDLE stateMutex = nullptr;
  HANDLE wakeTokens = nullptr;
  HANDLE allAwake = nullptr;  // auto-reset
  volatile LONG sleepers = 0;
  volatile LONG waking = 0;
};

LockState* CreateLockState() {
  LockState* state = new LockState;
  // A handle that could not be created makes later waits fail, and the
  // lock's operations then report false.
  state->stateMutex = CreateMutexA(nullptr, FALSE, nullptr);
  state->wakeTokens = CreateSemaphoreA(nullptr, 0, 0x7FFFFFFF, nullptr);
  state->allAwake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  return state;
}

void DestroyLockState(LockState* state) {
  for (HANDLE h : {state->stateMutex, state->wakeTokens, state->allAwake})
    if (h != nullptr) CloseHandle(h);
  delete state;
}

namespace {

bool Wait(LockState* state, const std::atomic<uint32_t>& word, uint32_t seen) {
  if (WaitForSingleObject(state->stateMutex, INFINITE) != WAIT_OBJECT_0) return false;
  if (word.load(std::memory_order_relaxed) != seen) {
    ReleaseMutex(state->stateMutex);
    return true;
  }
  InterlockedIncrement(&state->sleepers);
  // Gives the mutex back and sleeps in one step: no wake falls between.
  const DWORD slept = SignalObjectAndWait(state->stateMutex, state->wakeTokens, INFINITE, FALSE);
  if (InterlockedDecrement(&state->sleepers) == 0 && InterlockedCompareExchange(&state->waking, 0, 0) != 0)
    SetEvent(state->allAwake);
  return slept == WAIT_OBJECT_0;
}

}  // namespace

const LockCalls systemLockCalls{Wait};

void WakeLockWaiters(LockState* state, std::atomic<uint32_t>& /*word*/) {
  if (WaitForSingleObject(state->stateMutex, INFINITE) != WAIT_OBJECT_0) return;
  // Nobody starts to sleep while the mutex is held here.
  const LONG count = InterlockedCompareExchange(&state->sleepers, 0, 0);
  if (count > 0) {
    InterlockedExchange(&state->waking, 1);
    if (ReleaseSemaphore(state->wakeTokens, count, nullptr)) WaitForSingleObject(state->allAwake, INFINITE);
    InterlockedExchange(&state->waking, 0);
  }
  ReleaseMutex(state->stateMutex);
}

}  // namespace platform
