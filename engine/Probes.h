// Argument probes: touch the first byte of a caller's buffer and report an
// access fault as ResultBadArgument instead of a crash. The size says what
// the caller is about to use; only the first byte is touched.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "include/ProofingInterface.h"
#include "platform/Platform.h"

inline ResultCode ProbeReadable(const void* p, size_t /*size*/) {
  return platform::IsReadable(p) ? ResultOk : ResultBadArgument;
}

inline ResultCode ProbeWritable(void* p, size_t /*size*/) {
  return platform::IsWritable(p) ? ResultOk : ResultBadArgument;
}

// Several probes in one step, for the exports that check many buffers.
inline ResultCode ProbeAll(std::initializer_list<platform::MemoryProbe> probes) {
  return platform::FirstInaccessible(probes.begin(), probes.size()) == probes.size() ? ResultOk
                                                                                       : ResultBadArgument;
}
