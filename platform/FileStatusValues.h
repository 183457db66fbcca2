// The two values of a file-status record that both platforms compute the
// same way.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// A file of 2 GiB or more has the size INT32_MIN, whatever its real size:
// never -1 (no status) nor a small value that would pass for the file's
// whole content.
inline int32_t StatusSize(uint64_t bytes) {
  return bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::min()
                                                                             : static_cast<int32_t>(bytes);
}

// seconds * 1e9 + nanoseconds, held at the ends of the 64-bit range (about
// 292 years either side of the epoch) instead of wrapping.
inline int64_t StatusNanoseconds(int64_t seconds, int64_t nanoseconds) {
  constexpr int64_t perSecond = 1000000000;
  constexpr int64_t limit = std::numeric_limits<int64_t>::max() / perSecond - 1;
  if (seconds > limit) return std::numeric_limits<int64_t>::max();
  if (seconds < -limit) return std::numeric_limits<int64_t>::min();
  return seconds * perSecond + nanoseconds;
}

}  // namespace platform
