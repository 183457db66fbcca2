// The lock goes by the route of every other file call (FileSystem.cc).
#include "engine/files/FileChangeLock.h"

#include <memory>

#include "engine/files/FileSystem.h"
#include "engine/files/WideFileApi.h"

FileChangeLock::FileChangeLock(const char16_t* path) {
  if (path == nullptr) return;
  if (wideFileApi.load()) {
    lock = platform::LockForChangeWide(path, changeLockWaitMilliseconds);
  } else if (const std::unique_ptr<char[]> ansi = WideToAnsi(path)) {
    lock = platform::LockForChangeNarrow(ansi.get(), changeLockWaitMilliseconds);
  }
}

FileChangeLock::~FileChangeLock() { platform::Unlock(lock); }
