// Probing caller memory without ever taking a fault: a region on the
// calling thread's own stack, between the probe's frame and the stack's
// top, is mapped for reading and writing without asking, since the frames
// of every caller lie there; so is a region on a page that an earlier
// probe of the same call proved (page protections are whole pages, and a
// page proved writable is readable), since the host must not change what
// it has lent a call while the call runs. The others are touched inside a
// hardware transaction where the processor has them (a fault there aborts
// it and raises no signal), and else through the kernel, a system call a
// page (platform/KernelTouch).
//
// No signal handler is ever put in place: the process's own fault handling,
// its signal masks and what a fault that is not ours does stay exactly as
// the host made them, whichever libraries are loaded or unloaded.
#include "platform/Platform.h"

#include <pthread.h>
#include <unistd.h>

#include <iterator>
#include <cstdint>

#include "platform/KernelTouch.h"
#include "platform/TransactionalTouch.h"

namespace platform {

namespace {

// The size of a page, learnt when the library loads; where it cannot be
// told, no probe stands for another.
const long pageSize = ::sysconf(_SC_PAGESIZE);

// The calling thread's stack, learnt on its first probe. A thread whose
// stack cannot be told (or that runs on another stack now) probes by
// system call only.
struct StackRange {
  uintptr_t low = 0;
  uintptr_t high = 0;
  bool known = false;
};

thread_local StackRange threadStack;

// Out of line, so that the probe of every later call saves no registers for it.
[[gnu::noinline, gnu::cold]] void LearnStack(StackRange& range) {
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

const StackRange& CurrentStack() {
  StackRange& range = threadStack;
  if (!range.known) LearnStack(range);
  return range;
}

// The part of the calling thread's stack that holds the frames of every
// caller: from the probe's own frame to the stack's top. Empty when the
// thread runs on a stack other than its own.
[[gnu::noinline]] void CurrentLiveStack(uintptr_t& low, uintptr_t& high) {
  const StackRange& range = CurrentStack();
  const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (frame < range.low || frame >= range.high) return;
  low = frame;
  high = range.high;
}

uintptr_t PageOf(const void* p) { return reinterpret_cast<uintptr_t>(p) / static_cast<uintptr_t>(pageSize); }

}  // namespace

CallProbes::CallProbes() { CurrentLiveStack(stackLow, stackHigh); }

size_t CallProbes::ProveFrom(const MemoryProbe* probes, size_t count, size_t first) {
  for (size_t i = first; i < count; ++i) {
    const MemoryProbe& probe = probes[i];
    if (probe.p == nullptr) return i;
    const auto address = reinterpret_cast<uintptr_t>(probe.p);
    if (address >= stackLow && address < stackHigh) continue;
    const uintptr_t page = pageSize > 0 ? PageOf(probe.p) : 0;
    bool covered = false;
    for (size_t k = 0; k < provedCount && !covered; ++k)
      covered = proved[k].page == page && (proved[k].writable || !probe.write);
    if (covered) continue;
    if (!TouchedInTransaction(&probe, 1) && !KernelTouches(probe)) return i;
    // Past the room kept here a page is simply proved again.
    if (pageSize > 0 && provedCount < std::size(proved)) proved[provedCount++] = {page, probe.write};
  }
  return count;
}

size_t FirstInaccessible(const MemoryProbe* probes, size_t count) {
  return CallProbes().FirstInaccessible(probes, count);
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
