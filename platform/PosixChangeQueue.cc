#include "platform/PosixChangeQueue.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/BesideName.h"
#include "platform/Platform.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_mutex_post_lock(void* addr, unsigned flags, int recursion);
#endif

namespace platform {

struct ChangeQueueTurn {
  pthread_mutex_t* mutex;
  int descriptor;  // held shared while in use
  std::string name;
};

namespace {

constexpr const char* queueFolder = "/dev/shm/";

// FNV-1a: the same name in every process for the same path.
uint64_t PathHash(const std::string& path) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

// The queue's name: its layout (the mutex's size) and the path's hash, so
// that programs whose mutexes differ never share one.
std::string QueueName(const std::string& fullPath) {
  char name[64];
  std::snprintf(name, sizeof name, "vorpel-list-%zu-%016llx", sizeof(pthread_mutex_t),
                static_cast<unsigned long long>(PathHash(fullPath)));
  return std::string(queueFolder) + name;
}

pthread_mutex_t* Map(int descriptor) {
  void* memory = ::mmap(nullptr, sizeof(pthread_mutex_t), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<pthread_mutex_t*>(memory);
}

void Unmap(pthread_mutex_t* mutex) { ::munmap(mutex, sizeof(pthread_mutex_t)); }

// Makes the queue under a name of its own and gives it its name once its
// mutex is ready, so nobody ever sees one half made. Losing the race to
// another maker is no failure.
void MakeQueue(const std::string& name) {
  const std::string made = name + "." + std::to_string(UnpredictableBits()) + ".new";
  const int descriptor = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return;
  bool ready = false;
  if (::ftruncate(descriptor, sizeof(pthread_mutex_t)) == 0) {
    if (pthread_mutex_t* mutex = Map(descriptor)) {
      pthread_mutexattr_t attributes;
      if (pthread_mutexattr_init(&attributes) == 0) {
        ready = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
                pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
                pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
                pthread_mutex_init(mutex, &attributes) == 0;
        pthread_mutexattr_destroy(&attributes);
      }
      Unmap(mutex);
    }
  }
  ::close(descriptor);
  if (ready) ::link(made.c_str(), name.c_str());
  ::unlink(made.c_str());
}

// The queue's file is held shared by everyone who uses it; whoever ends a
// turn and finds nobody else there removes it, so queues do not pile up in
// the shared memory. Null when there is no queue that this user alone can
// write, or it cannot be mapped.
ChangeQueueTurn* OpenQueue(const std::string& name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int descriptor = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
      if (errno != ENOENT) return nullptr;
      MakeQueue(name);
      continue;
    }
    struct stat status, named;
    int locked;
    do locked = ::flock(descriptor, LOCK_SH);
    while (locked != 0 && errno == EINTR);
    // A queue that another user could write could be made to hold anything.
    const bool usable = locked == 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                        status.st_uid == ::geteuid() && (status.st_mode & 077) == 0 &&
                        status.st_size == static_cast<off_t>(sizeof(pthread_mutex_t));
    // Removed between the open and the hold: the next open finds its
    // successor.
    const bool current = usable && ::stat(name.c_str(), &named) == 0 && named.st_ino == status.st_ino &&
                         named.st_dev == status.st_dev;
    pthread_mutex_t* mutex = current ? Map(descriptor) : nullptr;
    if (mutex != nullptr) {
      ChangeQueueTurn* turn = new (std::nothrow) ChangeQueueTurn{mutex, descriptor, name};
      if (turn != nullptr) return turn;
      Unmap(mutex);
    }
    ::close(descriptor);
    if (usable && !current) continue;
    return nullptr;
  }
  return nullptr;
}

void CloseQueue(ChangeQueueTurn* turn) {
  // Nobody else holds the file: nobody waits, and a newcomer that opened
  // it already sees that its name is gone once it holds it.
  if (::flock(turn->descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(turn->name.c_str());
  Unmap(turn->mutex);
  ::close(turn->descriptor);
  delete turn;
}

timespec RealTimeDeadline(const timespec& deadline) {
  timespec now{}, real{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  ::clock_gettime(CLOCK_REALTIME, &real);
  int64_t left = (deadline.tv_sec - now.tv_sec) * 1000000000ll + (deadline.tv_nsec - now.tv_nsec);
  if (left < 0) left = 0;
  const int64_t at = real.tv_sec * 1000000000ll + real.tv_nsec + left;
  return timespec{static_cast<time_t>(at / 1000000000ll), static_cast<long>(at % 1000000000ll)};
}

}  // namespace

QueueWait WaitForTurn(const char* path, const timespec& deadline, ChangeQueueTurn*& turn) {
  turn = nullptr;
  ChangeQueueTurn* queue = nullptr;
  try {
    std::string fullPath;
    if (!FullPathNarrow(path, fullPath)) return QueueWait::NoQueue;
    queue = OpenQueue(QueueName(fullPath));
  } catch (const std::exception&) {
    return QueueWait::NoQueue;
  }
  if (queue == nullptr) return QueueWait::NoQueue;
  // Timed by the real-time clock, the one that every kernel's wait for
  // such a mutex knows (the monotonic one only from 5.14), and the one
  // that the sanitizers' view of the wait knows.
  const timespec real = RealTimeDeadline(deadline);
  int result = pthread_mutex_timedlock(queue->mutex, &real);
  // The holder died holding it; the change lock behind the queue keeps
  // the file whole, so the queue itself holds nothing to repair.
  if (result == EOWNERDEAD) {
    result = pthread_mutex_consistent(queue->mutex);
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer counts a timed wait as taken only when it gave 0.
    if (result == 0) __tsan_mutex_post_lock(queue->mutex, 0, 1);
#endif
  }
  if (result == 0) {
    turn = queue;
    return QueueWait::Turn;
  }
  CloseQueue(queue);
  return result == ETIMEDOUT ? QueueWait::TimedOut : QueueWait::NoQueue;
}

void EndTurn(ChangeQueueTurn* turn) {
  if (turn == nullptr) return;
  pthread_mutex_unlock(turn->mutex);
  CloseQueue(turn);
}

}  // namespace platform
