// One system call a region, the cheapest that honour the page protections:
// a read is the signal-mask call with an invalid "how", which copies the
// eight aligned bytes around the byte in first and only then refuses the
// "how", changing nothing; a write is the futex call's atomic operation
// on the aligned word around the byte, adding zero, which writes back what
// it read even while the host's other threads write the bytes beside it.
// Both stay inside the byte's own page.
//
// Whether this kernel answers so is tried once on pages of our own (a
// sandbox may refuse either call, or a kernel answer otherwise); where it
// does not, and for any answer but these, the kernel copies the byte
// within our own address space instead (onto itself for a write), which
// costs more but always answers.
#include "platform/KernelTouch.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace platform {

namespace {

// The kernel's signal set: what the call copies in. 64 signals on every
// processor we build for; a kernel that wants another size refuses the
// call before it copies, which the trial below tells apart.
constexpr size_t kernelSignalSetBytes = 8;
constexpr int noSuchHow = -1;

enum class Answer { Touched, Untouchable, Unknown };

template <typename T>
T* AlignedDown(const void* p, uintptr_t alignment) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) & ~(alignment - 1));
}

Answer ReadByMaskCall(const void* p) {
  const long r =
      ::syscall(SYS_rt_sigprocmask, noSuchHow, AlignedDown<const void>(p, kernelSignalSetBytes), nullptr,
                kernelSignalSetBytes);
  if (r == 0) return Answer::Unknown;  // a "how" taken: never asked for
  return errno == EINVAL ? Answer::Touched : errno == EFAULT ? Answer::Untouchable : Answer::Unknown;
}

Answer WriteByFutexCall(void* p) {
  uint32_t* const word = AlignedDown<uint32_t>(p, sizeof(uint32_t));
  // Wakes no one on either word; the operation on the second runs anyway.
  const long r = ::syscall(SYS_futex, word, FUTEX_WAKE_OP | FUTEX_PRIVATE_FLAG, 0, nullptr, word,
                           FUTEX_OP(FUTEX_OP_ADD, 0, FUTEX_OP_CMP_EQ, 0));
  if (r >= 0) return Answer::Touched;
  return errno == EFAULT ? Answer::Untouchable : Answer::Unknown;
}

Answer ByCall(const MemoryProbe& probe) {
  return probe.write ? WriteByFutexCall(const_cast<void*>(probe.p)) : ReadByMaskCall(probe.p);
}

// The process id for the kernel's copy, read again in the child of a fork.
std::atomic<pid_t> processId{::getpid()};
void RefreshProcessId() { processId.store(::getpid(), std::memory_order_relaxed); }
const int atForkRegistered = ::pthread_atfork(nullptr, nullptr, RefreshProcessId);

bool CopiedByKernel(const MemoryProbe& probe) {
  (void)atForkRegistered;
  unsigned char scratch;
  void* const target = const_cast<void*>(probe.p);
  iovec local{probe.write ? target : &scratch, 1};
  iovec remote{target, 1};
  return ::process_vm_readv(processId.load(std::memory_order_relaxed), &local, 1, &remote, 1, 0) == 1;
}

// Both calls must tell a page that can be read and written, one that can
// only be read and one that cannot be touched, as the protections say.
bool CallsAnswerRight() {
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return false;
  const size_t page = static_cast<size_t>(pageSize);
  void* const mapped = ::mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  unsigned char* const base = static_cast<unsigned char*>(mapped);
  bool right = ::mprotect(base + page, page, PROT_READ) == 0 && ::mprotect(base + 2 * page, page, PROT_NONE) == 0;
  const struct {
    size_t page;
    bool write;
    Answer expected;
  } trials[] = {
      {0, false, Answer::Touched},      {0, true, Answer::Touched},      {1, false, Answer::Touched},
      {1, true, Answer::Untouchable},   {2, false, Answer::Untouchable}, {2, true, Answer::Untouchable},
  };
  for (const auto& trial : trials)
    right = right && ByCall({base + trial.page * page + 5, trial.write}) == trial.expected;
  ::munmap(mapped, 3 * page);
  return right;
}

}  // namespace

bool KernelTouches(const MemoryProbe& probe) {
  const int savedErrno = errno;
  static const bool callsAnswerRight = CallsAnswerRight();
  Answer answer = callsAnswerRight ? ByCall(probe) : Answer::Unknown;
  if (answer == Answer::Unknown) answer = CopiedByKernel(probe) ? Answer::Touched : Answer::Untouchable;
  errno = savedErrno;
  return answer == Answer::Touched;
}

}  // namespace platform
