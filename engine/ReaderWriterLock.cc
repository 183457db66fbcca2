#include "engine/ReaderWriterLock.h"

ReaderWriterLock::ReaderWriterLock() : lockState(platform::CreateLockState()) {}

bool ReaderWriterLock::ReadLock() { return lockState != nullptr && platform::AcquireShared(lockState); }

bool ReaderWriterLock::WriteLock() {
  if (lockState == nullptr || !platform::AcquireExclusive(lockState)) return false;
  ++writeGeneration;
  return true;
}

bool ReaderWriterLock::ReadUnlock() {
  return lockState != nullptr && platform::ReleaseShared(lockState);
}

bool ReaderWriterLock::WriteUnlock() {
  return lockState != nullptr && platform::ReleaseExclusive(lockState);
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

void ReadLockGuard::Release() {
  if (lock == nullptr) return;
  lock->ReadUnlock();
  lock = nullptr;
}
