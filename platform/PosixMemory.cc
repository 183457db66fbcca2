// Probing caller memory without a signal handler: the kernel copies bytes
// within our own address space and reports EFAULT instead of faulting, and
// it honours the page protections of the mappings. Copying a byte onto
// itself tests that it can be read and written in one call.
#include "platform/Platform.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>

namespace platform {

namespace {

constexpr size_t batchLimit = 8;

}  // namespace

size_t FirstInaccessible(const MemoryProbe* probes, size_t count) {
  size_t checked = 0;
  while (checked < count) {
    std::array<unsigned char, batchLimit> scratch;
    std::array<iovec, batchLimit> local, remote;
    size_t batch = 0;
    for (; batch < batchLimit && checked + batch < count; ++batch) {
      const MemoryProbe& probe = probes[checked + batch];
      if (probe.p == nullptr) break;
      void* target = const_cast<void*>(probe.p);
      remote[batch] = {target, 1};
      local[batch] = {probe.write ? target : &scratch[batch], 1};
    }
    if (batch > 0) {
      const ssize_t copied = process_vm_readv(getpid(), local.data(), batch, remote.data(), batch, 0);
      if (copied < 0) return checked;
      if (static_cast<size_t>(copied) < batch) return checked + static_cast<size_t>(copied);
    }
    checked += batch;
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
