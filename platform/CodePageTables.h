// The built-in code pages of a system without conversions of its own: byte
// to UTF-16 unit, one table each. Bytes below 0x80 are the units of the same
// value in both.
#pragma once

namespace platform {

extern const char16_t codePage1252[256];
extern const char16_t codePage850[256];

}  // namespace platform
