// The system's own pointer checks: they touch the byte under structured
// exception handling and report an access violation as false.
#include "platform/Platform.h"

#include <windows.h>

namespace platform {

bool IsReadable(const void* p) { return p != nullptr && !IsBadReadPtr(p, 1); }

bool IsWritable(void* p) { return p != nullptr && !IsBadWritePtr(p, 1); }

}  // namespace platform
