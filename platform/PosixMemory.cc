// Probing caller memory without ever taking a fault: a region on the
// calling thread's own stack, between the probe's frame and the stack's
// top, is mapped for reading and writing without asking, since the frames
// of every caller lie there. The others are touched inside a hardware
// transaction where the processor has them (a fault there aborts it and
// raises no signal), and else the kernel copies the bytes within our own
// address space, reporting EFAULT instead of faulting and honouring the
// page protections of the mappings; copying a byte onto itself tests that
// it can be read and written in one call.
//
// No signal handler is ever put in place: the process's own fault handling,
// its signal masks and what a fault that is not ours does stay exactly as
// the host made them, whichever libraries are loaded or unloaded.
//
// The process id for the kernel's copy is read once (and again in the
// child of a fork).
#include "platform/Platform.h"

#include <pthread.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/TransactionalTouch.h"

namespace platform {

namespace {

constexpr size_t batchLimit = 8;

std::atomic<pid_t> processId{::getpid()};

void RefreshProcessId() { processId.store(::getpid(), std::memory_order_relaxed); }

// Registered once when the library loads; the handler goes with the library.
const int atForkRegistered = ::pthread_atfork(nullptr, nullptr, RefreshProcessId);

// The calling thread's stack, learnt on its first probe. A thread whose
// stack cannot be told (or that runs on another stack now) probes by
// system call only.
struct StackRange {
  uintptr_t low = 0;
  uintptr_t high = 0;
  bool known = false;
};

thread_local StackRange threadStack;

const StackRange& CurrentStack() {
  StackRange& range = threadStack;
  if (!range.known) {
    range.known = true;
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
      void* base = nullptr;
      size_t size = 0;
      if (::pthread_attr_getstack(&attributes, &base, &size) == 0) {
        range.low = reinterpret_cast<uintptr_t>(base);
        range.high = range.low + size;
      }
      ::pthread_attr_destroy(&attributes);
    }
  }
  return range;
}

// The part of the calling thread's stack that holds the frames of every
// caller: from the probe's own frame to the stack's top. Empty when the
// thread runs on a stack other than its own.
struct LiveStack {
  uintptr_t low = 0;
  uintptr_t high = 0;
  bool Holds(const void* p) const {
    const auto address = reinterpret_cast<uintptr_t>(p);
    return address >= low && address < high;
  }
};

[[gnu::noinline]] LiveStack CurrentLiveStack() {
  const StackRange& range = CurrentStack();
  const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (frame < range.low || frame >= range.high) return {};
  return {frame, range.high};
}

// How many of the regions, from the first, the kernel could copy: a copy
// of a byte onto itself for a write probe, into scratch for a read probe.
// A kernel that refuses the call itself (a filter of system calls) passes
// none.
size_t CopiedByKernel(const MemoryProbe* pending, size_t asked) {
  std::array<unsigned char, batchLimit> scratch;
  std::array<iovec, batchLimit> local, remote;
  for (size_t i = 0; i < asked; ++i) {
    void* target = const_cast<void*>(pending[i].p);
    remote[i] = {target, 1};
    local[i] = {pending[i].write ? target : &scratch[i], 1};
  }
  const ssize_t copied =
      ::process_vm_readv(processId.load(std::memory_order_relaxed), local.data(), asked, remote.data(), asked, 0);
  return copied < 0 ? 0 : static_cast<size_t>(copied);
}

}  // namespace

size_t FirstInaccessible(const MemoryProbe* probes, size_t count) {
  (void)atForkRegistered;
  const LiveStack stack = CurrentLiveStack();
  size_t checked = 0;
  while (checked < count) {
    // Regions that need to be touched, and the probe index that each one is.
    std::array<MemoryProbe, batchLimit> pending;
    std::array<size_t, batchLimit> index;
    size_t asked = 0;
    size_t next = checked;
    for (; asked < batchLimit && next < count; ++next) {
      const MemoryProbe& probe = probes[next];
      if (probe.p == nullptr) break;
      if (stack.Holds(probe.p)) continue;
      pending[asked] = probe;
      index[asked++] = next;
    }
    if (asked > 0) {
      const size_t passed =
          TouchedInTransaction(pending.data(), asked) ? asked : CopiedByKernel(pending.data(), asked);
      if (passed < asked) return index[passed];
    }
    checked = next;
    if (checked < count && probes[checked].p == nullptr) return checked;
  }
  return count;
}

bool IsReadable(const void* p) {
  const MemoryProbe probe{p, false};
  return FirstInaccessible(&probe, 1) == 1;
}

bool IsWritable(void* p) {
  const MemoryProbe probe{p, true};
  return FirstInaccessible(&probe, 1) == 1;
}

}  // namespace platform
