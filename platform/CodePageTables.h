// The built-in code pages of a system without conversions of its own: byte
// to UTF-16 unit for the bytes from 0x80 on, one table each. Bytes below
// 0x80 are the units of the same value in both.
#pragma once

namespace platform {

extern const char16_t codePage1252[128];
extern const char16_t codePage850[128];

}  // namespace platform
