// The one synchronisation primitive of both libraries: many shared holders
// or one exclusive holder, writers preferred from the moment they register,
// exclusive holds re-entrant for their owner, every wait unbounded. A lock
// without state is inert: every operation reports false at once.
//
// The counters live in one atomic word, so that a shared hold that meets no
// writer costs one read-modify-write to take and one to give back, and
// readers of different threads never queue behind each other. A thread the
// word keeps out sleeps in the platform's waits until a holder that changed
// the word wakes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/Platform.h"

class ReaderWriterLock {
 public:
  // Raises std::bad_alloc when the state cannot be allocated.
  ReaderWriterLock();
  ReaderWriterLock(const ReaderWriterLock&) = delete;
  ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;

  bool ReadLock() {
    if (lockState == nullptr) return false;
    if ((word.fetch_add(oneReader, std::memory_order_acquire) & writerBits) == 0) return true;
    return WaitToRead();
  }
  bool ReadUnlock() {
    if (lockState == nullptr) return false;
    const uint32_t before = word.fetch_sub(oneReader, std::memory_order_release);
    if (before >= oneReader && (before & writerBits) == 0) return true;
    return AfterReadRelease(before);
  }
  bool WriteLock();
  bool WriteUnlock();
  // Frees the state and leaves the lock inert. Nobody may hold or wait for it.
  void Destroy();

  // Changes each time the lock is taken exclusively. Read under a hold, it
  // tells whether a writer has been in since the reader last looked, and
  // so whether what the lock guards may have changed.
  uint64_t WriteGeneration() const { return writeGeneration; }

 private:
  // The word: registered writers (waiting or holding, re-entries not
  // counted) in bits 0-14, whether one holds the lock in bit 15, shared
  // holders in bits 16-31. Shared requests test only the low half, and a
  // reader count that drops below zero cannot reach it.
  static constexpr uint32_t oneWriter = 1;
  static constexpr uint32_t heldBit = 0x8000;
  static constexpr uint32_t writerBits = 0xFFFF;
  static constexpr uint32_t oneReader = 0x10000;

  bool WaitToRead();
  bool AfterReadRelease(uint32_t before);
  void WakeWaiters();

  std::atomic<uint32_t> word{0};
  // Written only by the thread that holds the lock exclusively.
  std::atomic<std::thread::id> owner{};
  uint32_t ownerDepth = 0;
  uint64_t writeGeneration = 0;
  platform::LockState* lockState;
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
  void Release() {
    if (lock == nullptr) return;
    lock->ReadUnlock();
    lock = nullptr;
  }

 private:
  ReaderWriterLock* lock;
};
