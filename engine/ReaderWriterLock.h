// The one synchronisation primitive of both libraries: many shared holders
// or one exclusive holder, writers preferred from the moment they register,
// exclusive holds re-entrant for their owner, every wait unbounded. A lock
// without state is inert: every operation reports false at once.
//
// The counters are atomics. Shared holders are counted in stripes of a
// cache line each, picked by the thread's stack, so that readers on
// different cores take and give back the lock without moving a line
// between them: one read-modify-write each way, and a look at the writers'
// word, which only writers change. A thread that must wait sleeps in the
// platform's waits until a thread that changed what it waits for wakes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>

#include "platform/Platform.h"

class ReaderWriterLock {
 public:
  // Raises std::bad_alloc when the state cannot be allocated.
  ReaderWriterLock();
  // Nobody may hold or wait for it any more.
  ~ReaderWriterLock() { Destroy(); }
  ReaderWriterLock(const ReaderWriterLock&) = delete;
  ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;

  bool ReadLock() {
    if (lockState == nullptr) return false;
    std::atomic<int32_t>& readers = StripeOfThisThread();
    readers.fetch_add(1, std::memory_order_seq_cst);
    if (writers.load(std::memory_order_seq_cst) == 0) return true;
    return WaitToRead(readers);
  }
  bool ReadUnlock() {
    if (lockState == nullptr) return false;
    StripeOfThisThread().fetch_sub(1, std::memory_order_seq_cst);
    if (writers.load(std::memory_order_seq_cst) != 0) LetWriterIn();
    return true;
  }
  bool WriteLock();
  bool WriteUnlock();
  // Frees the state and leaves the lock inert, as the destructor does; a
  // second call does nothing. Nobody may hold or wait for it.
  void Destroy();

  // Changes each time the lock is taken exclusively. Read under a hold, it
  // tells whether a writer has been in since the reader last looked, and
  // so whether what the lock guards may have changed.
  uint64_t WriteGeneration() const { return writeGeneration; }

 private:
  static constexpr size_t lineBytes = 64;
  static constexpr size_t stripeCount = 8;
  // The writers' word: registered writers (waiting or holding, re-entries
  // not counted) in bits 0-30, whether one holds the lock in bit 31.
  static constexpr uint32_t oneWriter = 1;
  static constexpr uint32_t heldBit = 0x80000000;

  struct alignas(lineBytes) Stripe {
    // A hold given back by another thread than took it lands in another
    // stripe; only the sum of the stripes counts.
    std::atomic<int32_t> readers{0};
  };

  std::atomic<int32_t>& StripeOfThisThread() {
    // Threads' stacks lie a megabyte or more apart, so an address on the
    // stack names the thread's stripe.
    const char here = 0;
    const auto frame = reinterpret_cast<uintptr_t>(&here);
    return stripes[((frame >> 20) ^ (frame >> 23)) % stripeCount].readers;
  }
  bool NoReaders() const;
  bool WaitToRead(std::atomic<int32_t>& readers);
  void LetWriterIn();

  Stripe stripes[stripeCount];
  alignas(lineBytes) std::atomic<uint32_t> writers{0};
  // Moves when a shared holder leaves while a writer is registered.
  std::atomic<uint32_t> readerExits{0};
  // Written only by the thread that holds the lock exclusively.
  std::atomic<std::thread::id> owner{};
  uint32_t ownerDepth = 0;
  uint64_t writeGeneration = 0;
  platform::LockState* lockState;
};

// What a guard raises when its lock could not be taken: the lock is inert,
// or a wait failed (on Windows, a wait object that could not be made).
// The guard then holds nothing and gives nothing back. The exports' frame
// turns it into their failure value, as any exception inside them.
class LockNotTaken : public std::exception {
 public:
  const char* what() const noexcept override { return "the lock could not be taken"; }
};

// Scope guards: the guard takes the lock in its mode and gives the hold
// back once, by Release or at the end of its scope; a hold it did not get
// raises LockNotTaken instead.
class WriteLockGuard {
 public:
  explicit WriteLockGuard(ReaderWriterLock& lock) : lock(&lock) {
    if (!lock.WriteLock()) throw LockNotTaken();
  }
  ~WriteLockGuard() { Release(); }
  WriteLockGuard(const WriteLockGuard&) = delete;
  WriteLockGuard& operator=(const WriteLockGuard&) = delete;
  void Release();

 private:
  ReaderWriterLock* lock;
};

class ReadLockGuard {
 public:
  explicit ReadLockGuard(ReaderWriterLock& lock) : lock(&lock) {
    if (!lock.ReadLock()) throw LockNotTaken();
  }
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
