/*
 * Slow paths of the lock. A reader that met a registered writer backs out, wakes any waiting
 * writer and sleeps until the writers' word is zero. A writer registers, waits out another
 * writer's hold, then waits on readerExits until the striped reader counts sum to zero, and claims
 * bit 31 by compare-and-swap. A failed wait undoes the writer's registration.
 */
#include "engine/ReaderWriterLock.h"

ReaderWriterLock::ReaderWriterLock() : lockState(platform::CreateLockState()) {}

bool ReaderWriterLock::NoReaders() const {
  int32_t sum = 0;
  // Every stripe is summed, because a hold taken in one stripe may be given back in another, so a
  // single stripe can go negative.
  for (const Stripe& stripe : stripes) sum += stripe.readers.load(std::memory_order_seq_cst);
  return sum == 0;
}

bool ReaderWriterLock::WaitToRead(std::atomic<int32_t>& readers) {
  for (;;) {
    // A writer is registered, so this request never got in: it backs out,
    // and a writer waiting for the readers to leave may have counted it.
    readers.fetch_sub(1, std::memory_order_seq_cst);
    LetWriterIn();
    uint32_t seen = writers.load(std::memory_order_seq_cst);
    while (seen != 0) {
      if (!platform::WaitForLockChange(lockState, writers, seen)) return false;
      seen = writers.load(std::memory_order_seq_cst);
    }
    readers.fetch_add(1, std::memory_order_seq_cst);
    // The count is back up before this look, so a writer that registers after it finds this reader
    // in NoReaders and waits for it.
    if (writers.load(std::memory_order_seq_cst) == 0) return true;
  }
}

void ReaderWriterLock::LetWriterIn() {
  readerExits.fetch_add(1, std::memory_order_seq_cst);
  platform::WakeLockWaiters(lockState, readerExits);
}

bool ReaderWriterLock::WriteLock() {
  if (lockState == nullptr) return false;
  const std::thread::id self = std::this_thread::get_id();
  if (owner.load(std::memory_order_relaxed) == self) {
    ++ownerDepth;
    ++writeGeneration;
    return true;
  }
  // Registering first keeps every later shared request out.
  writers.fetch_add(oneWriter, std::memory_order_seq_cst);
  bool waited = true;
  for (;;) {
    // Another writer's hold first, then the readers'.
    uint32_t seen = writers.load(std::memory_order_seq_cst);
    if ((seen & heldBit) != 0) {
      waited = platform::WaitForLockChange(lockState, writers, seen);
    } else {
      // Taken before NoReaders, so a reader that leaves in between has already moved it past the
      // value handed to the wait.
      const uint32_t exits = readerExits.load(std::memory_order_seq_cst);
      if (NoReaders()) {
        // The swap fails if another writer registered or gave up meanwhile; the loop then looks
        // again.
        if (writers.compare_exchange_strong(seen, seen | heldBit, std::memory_order_seq_cst)) break;
        continue;
      }
      waited = platform::WaitForLockChange(lockState, readerExits, exits);
    }
    if (!waited) {
      // Undone, so that other threads are not kept out by it.
      writers.fetch_sub(oneWriter, std::memory_order_seq_cst);
      platform::WakeLockWaiters(lockState, writers);
      return false;
    }
  }
  owner.store(self, std::memory_order_relaxed);
  ownerDepth = 1;
  ++writeGeneration;
  return true;
}

bool ReaderWriterLock::WriteUnlock() {
  if (lockState == nullptr) return false;
  if (owner.load(std::memory_order_relaxed) != std::this_thread::get_id()) return false;
  if (--ownerDepth > 0) return true;
  owner.store(std::thread::id(), std::memory_order_relaxed);
  // Removes this writer's registration and the held bit in one step, then wakes everyone waiting
  // on the writers' word.
  writers.fetch_sub(oneWriter | heldBit, std::memory_order_seq_cst);
  platform::WakeLockWaiters(lockState, writers);
  return true;
}

void ReaderWriterLock::Destroy() {
  if (lockState == nullptr) return;
  platform::DestroyLockState(lockState);
  lockState = nullptr;
}

void WriteLockGuard::Release() {
  if (lock == nullptr) return;
  lock->WriteUnlock();
  lock = nullptr;
}
