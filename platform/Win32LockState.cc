// The reader/writer lock on kernel objects: two unnamed mutexes and two
// unnamed manual-reset events, combined with wait-all so that each test of
// the counters is atomic with taking the state mutex.
#include "platform/Platform.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>

namespace platform {

struct LockState {
  int32_t readers = 0;
  int32_t writers = 0;
  HANDLE stateMutex = nullptr;
  HANDLE writerMutex = nullptr;
  HANDLE noWriters = nullptr;  // signalled exactly while writers is 0
  HANDLE noReaders = nullptr;  // signalled exactly while readers is 0
};

LockState* CreateLockState() {
  LockState* state = new LockState;
  // A handle that could not be created makes later waits fail, and the
  // operations then report false.
  state->stateMutex = CreateMutexA(nullptr, FALSE, nullptr);
  state->writerMutex = CreateMutexA(nullptr, FALSE, nullptr);
  state->noWriters = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  state->noReaders = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  return state;
}

void DestroyLockState(LockState* state) {
  for (HANDLE h : {state->stateMutex, state->writerMutex, state->noWriters, state->noReaders})
    if (h != nullptr) CloseHandle(h);
  delete state;
}

namespace {

bool WaitAll(const HANDLE* handles, DWORD count) {
  return WaitForMultipleObjects(count, handles, TRUE, INFINITE) < WAIT_OBJECT_0 + count;
}

bool TakeStateMutex(LockState* state) {
  return WaitForSingleObject(state->stateMutex, INFINITE) == WAIT_OBJECT_0;
}

}  // namespace

bool AcquireShared(LockState* state) {
  const HANDLE both[2] = {state->stateMutex, state->noWriters};
  if (!WaitAll(both, 2)) return false;
  ++state->readers;
  ResetEvent(state->noReaders);
  ReleaseMutex(state->stateMutex);
  return true;
}

bool ReleaseShared(LockState* state) {
  if (!TakeStateMutex(state)) return false;
  if (--state->readers == 0) SetEvent(state->noReaders);
  ReleaseMutex(state->stateMutex);
  return true;
}

bool AcquireExclusive(LockState* state) {
  if (!TakeStateMutex(state)) return false;
  ++state->writers;
  ResetEvent(state->noWriters);
  ReleaseMutex(state->stateMutex);

  const HANDLE all[3] = {state->stateMutex, state->noReaders, state->writerMutex};
  if (WaitAll(all, 3)) {
    ReleaseMutex(state->stateMutex);
    return true;
  }
  // Undo the registration so that other threads are not kept out by it.
  WaitForSingleObject(state->stateMutex, INFINITE);
  if (--state->writers == 0) SetEvent(state->noWriters);
  ReleaseMutex(state->stateMutex);
  return false;
}

bool ReleaseExclusive(LockState* state) {
  if (!TakeStateMutex(state)) return false;
  ReleaseMutex(state->writerMutex);
  if (--state->writers == 0) SetEvent(state->noWriters);
  ReleaseMutex(state->stateMutex);
  return true;
}

}  // namespace platform
