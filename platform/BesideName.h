// Names for a new file beside a target, shared by the platforms' file calls:
// the target's folder, then ".<target's name>.<16 hex digits>.tmp". The
// name's part is cut to a few dozen units at a character boundary, so that
// the new name stays within the system's limit wherever the target does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace platform {

// Raises what std::random_device raises when the system has no source.
inline uint64_t UnpredictableBits() {
  std::random_device source;
  const uint64_t high = source();
  return (high << 32) ^ source();
}

// charLength gives the units of the character at p (at least 1, never past
// the terminator); isSeparator tells the units that end a folder's name.
template <class Char, class CharLength, class IsSeparator>
std::basic_string<Char> BesideName(const Char* path, uint64_t bits, CharLength charLength, IsSeparator isSeparator) {
  constexpr size_t nameUnitLimit = 64;
  size_t nameStart = 0, end = 0;
  while (path[end] != 0) {
    const size_t length = charLength(path + end);
    if (length == 1 && isSeparator(path[end])) nameStart = end + 1;
    end += length;
  }
  size_t nameEnd = nameStart;
  while (nameEnd < end) {
    const size_t length = charLength(path + nameEnd);
    if (nameEnd + length - nameStart > nameUnitLimit) break;
    nameEnd += length;
  }
  std::basic_string<Char> name(path, nameStart);
  name += static_cast<Char>('.');
  name.append(path + nameStart, nameEnd - nameStart);
  name += static_cast<Char>('.');
  for (int shift = 60; shift >= 0; shift -= 4) name += static_cast<Char>("0123456789abcdef"[(bits >> shift) & 0xF]);
  for (const char c : {'.', 't', 'm', 'p'}) name += static_cast<Char>(c);
  return name;
}

}  // namespace platform
