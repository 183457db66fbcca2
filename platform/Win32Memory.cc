// The system's own pointer checks: they touch the byte under structured
// exception handling and report an access violation as false.
#include "platform/Platform.h"

#include <windows.h>

namespace platform {

bool IsReadable(const void* p) { return p != nullptr && !IsBadReadPtr(p, 1); }

bool IsWritable(void* p) { return p != nullptr && !IsBadWritePtr(p, 1); }

size_t FirstInaccessible(const MemoryProbe* probes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const bool accessible =
        probes[i].write ? IsWritable(const_cast<void*>(probes[i].p)) : IsReadable(probes[i].p);
    if (!accessible) return i;
  }
  return count;
}

// The system's checks cost no more than a touch: nothing is kept.
CallProbes::CallProbes() = default;

size_t CallProbes::ProveFrom(const MemoryProbe* probes, size_t count, size_t first) {
  return first + platform::FirstInaccessible(probes + first, count - first);
}

}  // namespace platform
