#include "platform/Platform.h"

namespace platform {

// Linux has the wide (here: UTF-8 converted) file calls that the NT family has.
bool IsNtFamily() { return true; }

}  // namespace platform
