// The change lock is a named mutex, one name per file. A lock on the file
// itself would need a handle open on it, and Windows refuses to replace a
// file that any handle holds open: the save could not put the new list in
// place. The name comes from the full path in upper case (names of files
// are compared without case), hashed to fit the names of kernel objects.
// The mutex is owned by the thread that took it; the engine takes and gives
// it back inside one call, on one thread. Ownership left by a process that
// ended passes on to the next waiter.
#define NOMINMAX
#include "platform/Platform.h"

#include <windows.h>

#include <cstdio>
#include <new>
#include <string>

namespace platform {

struct ChangeLock {
  HANDLE mutex;
};

namespace {

constexpr uint64_t hashStart = 0xcbf29ce484222325ull;
constexpr uint64_t hashStep = 0x100000001b3ull;

uint64_t Hash(const void* data, size_t bytes) {
  uint64_t hash = hashStart;
  for (size_t i = 0; i < bytes; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * hashStep;
  return hash;
}

// Kernel object names without a backslash: the session's own namespace,
// and a valid name on every system.
void MutexName(uint64_t hash, char (&name)[40]) {
  std::snprintf(name, sizeof name, "vorpel-list-%016llx", static_cast<unsigned long long>(hash));
}

ChangeLock* Take(HANDLE mutex, uint32_t waitMilliseconds) {
  if (mutex == nullptr) return nullptr;
  const DWORD waited = ::WaitForSingleObject(mutex, waitMilliseconds);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    ::CloseHandle(mutex);
    return nullptr;
  }
  ChangeLock* lock = new (std::nothrow) ChangeLock{mutex};
  if (lock == nullptr) {
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
  }
  return lock;
}

}  // namespace

ChangeLock* LockForChangeWide(const char16_t* path, uint32_t waitMilliseconds) {
  if (path == nullptr) return nullptr;
  try {
    const auto* wide = reinterpret_cast<const wchar_t*>(path);
    const DWORD length = ::GetFullPathNameW(wide, 0, nullptr, nullptr);
    if (length == 0) return nullptr;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(wide, length, full.data(), nullptr);
    if (written == 0 || written >= length) return nullptr;
    full.resize(written);
    ::CharUpperBuffW(full.data(), written);
    char name[40] = {};
    MutexName(Hash(full.data(), full.size() * sizeof(wchar_t)), name);
    wchar_t wideName[40];
    for (size_t i = 0; i < sizeof name; ++i) wideName[i] = static_cast<unsigned char>(name[i]);
    return Take(::CreateMutexW(nullptr, FALSE, wideName), waitMilliseconds);
  } catch (const std::exception&) {
    return nullptr;
  }
}

ChangeLock* LockForChangeNarrow(const char* path, uint32_t waitMilliseconds) {
  if (path == nullptr) return nullptr;
  try {
    const DWORD length = ::GetFullPathNameA(path, 0, nullptr, nullptr);
    if (length == 0) return nullptr;
    std::string full(length, '\0');
    const DWORD written = ::GetFullPathNameA(path, length, full.data(), nullptr);
    if (written == 0 || written >= length) return nullptr;
    full.resize(written);
    ::CharUpperBuffA(full.data(), written);
    char name[40] = {};
    MutexName(Hash(full.data(), full.size()), name);
    return Take(::CreateMutexA(nullptr, FALSE, name), waitMilliseconds);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void Unlock(ChangeLock* lock) {
  if (lock == nullptr) return;
  ::ReleaseMutex(lock->mutex);
  ::CloseHandle(lock->mutex);
  delete lock;
}

}  // namespace platform
