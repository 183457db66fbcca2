#include "engine/ReaderWriterLock.h"

ReaderWriterLock::ReaderWriterLock() : lockState(platform::CreateLockState()) {}

bool ReaderWriterLock::WaitToRead() {
  // A writer is registered, so this request never got in: it backs out, and
  // a writer waiting for the readers to leave may have seen it.
  uint32_t seen = word.fetch_sub(oneReader, std::memory_order_relaxed) - oneReader;
  if (seen < oneReader) WakeWaiters();
  for (;;) {
    if ((seen & writerBits) == 0) {
      if (word.compare_exchange_weak(seen, seen + oneReader, std::memory_order_acquire, std::memory_order_relaxed))
        return true;
      continue;
    }
    if (!platform::WaitForLockChange(lockState, word, seen)) return false;
    seen = word.load(std::memory_order_relaxed);
  }
}

bool ReaderWriterLock::AfterReadRelease(uint32_t before) {
  if (before < oneReader) {
    // Nobody held it shared: the count is put back as it was.
    word.fetch_add(oneReader, std::memory_order_relaxed);
    WakeWaiters();
    return false;
  }
  // A writer is registered; the last shared holder lets it in.
  if (before < 2 * oneReader) WakeWaiters();
  return true;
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
  uint32_t seen = word.fetch_add(oneWriter, std::memory_order_relaxed) + oneWriter;
  for (;;) {
    if ((seen & ~writerBits) == 0 && (seen & heldBit) == 0) {
      if (word.compare_exchange_weak(seen, seen | heldBit, std::memory_order_acquire, std::memory_order_relaxed))
        break;
      continue;
    }
    if (!platform::WaitForLockChange(lockState, word, seen)) {
      // Undone, so that other threads are not kept out by it.
      word.fetch_sub(oneWriter, std::memory_order_relaxed);
      WakeWaiters();
      return false;
    }
    seen = word.load(std::memory_order_relaxed);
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
  word.fetch_sub(oneWriter | heldBit, std::memory_order_release);
  WakeWaiters();
  return true;
}

void ReaderWriterLock::WakeWaiters() { platform::WakeLockWaiters(lockState, word); }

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
