// Argument probes: touch the first byte of a caller's buffer and report an
// access fault as ResultBadArgument instead of a crash. The size says what
// the caller is about to use; only the first byte is touched.
#pragma once

#include <cstddef>

#include "engine/ResultCodes.h"
#include "platform/Platform.h"

inline ResultCode ProbeReadable(const void* p, size_t /*size*/) {
  return platform::IsReadable(p) ? ResultOk : ResultBadArgument;
}

inline ResultCode ProbeWritable(void* p, size_t /*size*/) {
  return platform::IsWritable(p) ? ResultOk : ResultBadArgument;
}
