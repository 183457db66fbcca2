// The one synchronisation primitive of both libraries: many shared holders
// or one exclusive holder, writers preferred, exclusive holds re-entrant for
// their owner, every wait unbounded. A lock without state is inert: every
// operation reports false at once.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

class ReaderWriterLock {
 public:
  // Raises std::bad_alloc when the state cannot be allocated.
  ReaderWriterLock();
  ReaderWriterLock(const ReaderWriterLock&) = delete;
  ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;

  bool ReadLock();
  bool WriteLock();
  bool ReadUnlock();
  bool WriteUnlock();
  // Frees the state and leaves the lock inert. Nobody may hold or wait for it.
  void Destroy();

  // Changes each time the lock is taken exclusively. Read under a hold, it
  // tells whether a writer has been in since the reader last looked, and
  // so whether what the lock guards may have changed.
  uint64_t WriteGeneration() const { return writeGeneration; }

 private:
  platform::LockState* lockState;
  uint64_t writeGeneration = 0;
};

// Scope guards: the creator takes the lock in the guard's mode; the guard
// gives the hold back once, by Release or at the end of its scope.
class WriteLockGuard {
 public:
  explicit WriteLockGuard(ReaderWriterLock& lock) : lock(&lock) { lock.WriteLock(); }
  ~WriteLockGuard() { Release(); }
  WriteLockGuard(const WriteLockGuard&) = delete;
  WriteLockGuard& operator=(const WriteLockGuard&) = delete;
  void Release();

 private:
  ReaderWriterLock* lock;
};

class ReadLockGuard {
 public:
  explicit ReadLockGuard(ReaderWriterLock& lock) : lock(&lock) { lock.ReadLock(); }
  ~ReadLockGuard() { Release(); }
  ReadLockGuard(const ReadLockGuard&) = delete;
  ReadLockGuard& operator=(const ReadLockGuard&) = delete;
  void Release();

 private:
  ReaderWriterLock* lock;
};
