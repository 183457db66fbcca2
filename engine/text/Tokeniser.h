// Cutting the host's text into words in the engine's form: a real hyphen
// ('-', U+2011) becomes "--", a hyphenation point (U+00AD, U+001F) becomes
// '-', U+2019 becomes an apostrophe.
#pragma once

#include <cstddef>
#include <cstdint>

// A word consumes at most this many text units...
constexpr size_t maxWordUnits = 195;
// ...and may take twice as many in engine form, plus its terminator.
constexpr size_t wordBufferUnits = 2 * maxWordUnits + 1;

// Word flags: the class bits of the units taken, and these.
constexpr uint32_t TrailingUnit = 0x80;
constexpr uint32_t TrailingHyphen = 0x100;
