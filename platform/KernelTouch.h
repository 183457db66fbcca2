// Touching a byte of caller memory through the kernel, which reports an
// address it cannot touch as EFAULT instead of raising a fault. For a
// region that no cheaper proof covers; each answer costs a system call.
#pragma once

#include "platform/Platform.h"

namespace platform {

// True when the kernel could read the region's first byte (and, for a
// write probe, write it back unchanged).
bool KernelTouches(const MemoryProbe& probe);

}  // namespace platform
