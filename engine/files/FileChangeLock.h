// Held for one read-change-write of the file at path, across processes
// (platform::LockForChange). Not held for a null path, or when the lock
// could not be had in time.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

// How long a change of a list waits for another process's change of the
// same file: far longer than any save takes.
constexpr uint32_t changeLockWaitMilliseconds = 3000;

class FileChangeLock {
 public:
  explicit FileChangeLock(const char16_t* path);
  ~FileChangeLock();
  FileChangeLock(const FileChangeLock&) = delete;
  FileChangeLock& operator=(const FileChangeLock&) = delete;

  bool Held() const { return lock != nullptr; }

 private:
  platform::ChangeLock* lock = nullptr;
};
