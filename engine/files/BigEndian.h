// Numbers stored high byte first, as the main lexicon's sections and the
// pattern file keep them, from whatever gives their bytes one at a time: a
// stream, or a buffer read ahead of one. What a missing byte reads as is
// the source's to say.
#pragma once

#include <cstdint>

// count bytes (at most 4) from next().
template <class NextByte>
constexpr uint32_t ReadBigEndian(int count, NextByte&& next) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(next());
  return value;
}
