#include "platform/Platform.h"

#include <windows.h>

namespace platform {

// The high bit of the packed version is set on the 9x family only.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

}  // namespace platform
