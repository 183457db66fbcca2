// The change lock is a lock on an open description of the file (flock), so
// two holders in one process exclude each other as two processes do. A save
// replaces the file under its name: whoever waited on the old file finds a
// new one there once granted, and waits again on that. While no file has
// the name, the folder stands in for it; the first save creates the file
// under that lock, and the next holder then moves on to the file.
//
// Changers first wait their turn in the file's queue (PosixChangeQueue.h),
// which the kernel keeps in order, with the time limit; the lock on the
// file is then free but for a changer that has no queue (another user's,
// one whose shared memory fails), and is polled only for that one.
#include "platform/Platform.h"
#include "platform/PosixChangeQueue.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <string>
#include <thread>

namespace platform {

struct ChangeLock {
  int descriptor;
  ChangeQueueTurn* turn;
};

namespace {

using Clock = std::chrono::steady_clock;

int OpenForLock(const char* path, int flags) {
  int descriptor;
  do descriptor = ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// What to lock for path: the file, or its folder while there is none; -1
// when neither can be opened, or the name is no regular file.
int OpenLockTarget(const char* path, bool& folder) {
  folder = false;
  int descriptor = OpenForLock(path, O_RDONLY);
  // A file that may be written but not read still takes a lock.
  if (descriptor < 0 && errno == EACCES) descriptor = OpenForLock(path, O_WRONLY);
  if (descriptor >= 0) {
    struct stat status;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return descriptor;
    ::close(descriptor);
    return -1;
  }
  if (errno != ENOENT) return -1;
  folder = true;
  try {
    const char* slash = std::strrchr(path, '/');
    const std::string name = slash == nullptr ? "." : std::string(path, slash == path ? 1 : slash - path);
    return OpenForLock(name.c_str(), O_RDONLY | O_DIRECTORY);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

// Whether what the descriptor locks is still what path names.
bool StillNamed(int descriptor, const char* path, bool folder) {
  struct stat named;
  if (::stat(path, &named) != 0) return folder && errno == ENOENT;
  if (folder) return false;
  struct stat held;
  return ::fstat(descriptor, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

ChangeLock* LockForChangeNarrow(const char* path, uint32_t waitMilliseconds) {
  if (path == nullptr) return nullptr;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
  timespec queueDeadline{};
  ::clock_gettime(CLOCK_MONOTONIC, &queueDeadline);
  queueDeadline.tv_sec += waitMilliseconds / 1000;
  queueDeadline.tv_nsec += static_cast<long>(waitMilliseconds % 1000) * 1000000;
  if (queueDeadline.tv_nsec >= 1000000000) {
    queueDeadline.tv_sec += 1;
    queueDeadline.tv_nsec -= 1000000000;
  }
  ChangeQueueTurn* turn = nullptr;
  if (WaitForTurn(path, queueDeadline, turn) == QueueWait::TimedOut) return nullptr;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    bool folder;
    const int descriptor = OpenLockTarget(path, folder);
    if (descriptor < 0) {
      EndTurn(turn);
      return nullptr;
    }
    for (;;) {
      if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) break;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || Clock::now() >= deadline) {
        ::close(descriptor);
        EndTurn(turn);
        return nullptr;
      }
      // Polled rather than waited on, so that the wait has its bound; only
      // a changer outside the queue gets here.
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    if (StillNamed(descriptor, path, folder)) {
      ChangeLock* lock = new (std::nothrow) ChangeLock{descriptor, turn};
      if (lock == nullptr) {
        ::close(descriptor);
        EndTurn(turn);
      }
      return lock;
    }
    ::close(descriptor);
    if (Clock::now() >= deadline) {
      EndTurn(turn);
      return nullptr;
    }
  }
}

ChangeLock* LockForChangeWide(const char16_t* path, uint32_t waitMilliseconds) {
  std::string name;
  return PathToAnsi(path, name) ? LockForChangeNarrow(name.c_str(), waitMilliseconds) : nullptr;
}

void Unlock(ChangeLock* lock) {
  if (lock == nullptr) return;
  // Closing the only descriptor of the description releases its lock.
  ::close(lock->descriptor);
  EndTurn(lock->turn);
  delete lock;
}

}  // namespace platform
