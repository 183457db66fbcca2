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

// The parts of the names beside a target: its folder (with the separator),
// ".<target's name, cut>." and whether the name had to be cut.
template <class Char>
struct BesideParts {
  std::basic_string<Char> folder;
  std::basic_string<Char> stem;
  bool cut = false;
};

// charLength gives the units of the character at p (at least 1, never past
// the terminator); isSeparator tells the units that end a folder's name.
template <class Char, class CharLength, class IsSeparator>
BesideParts<Char> SplitBeside(const Char* path, CharLength charLength, IsSeparator isSeparator) {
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
  BesideParts<Char> parts;
  parts.folder.assign(path, nameStart);
  parts.stem += static_cast<Char>('.');
  parts.stem.append(path + nameStart, nameEnd - nameStart);
  parts.stem += static_cast<Char>('.');
  parts.cut = nameEnd < end;
  return parts;
}

constexpr size_t besideHexDigits = 16;

template <class Char, class CharLength, class IsSeparator>
std::basic_string<Char> BesideName(const Char* path, uint64_t bits, CharLength charLength, IsSeparator isSeparator) {
  BesideParts<Char> parts = SplitBeside(path, charLength, isSeparator);
  std::basic_string<Char> name = std::move(parts.folder);
  name += parts.stem;
  for (int shift = 60; shift >= 0; shift -= 4) name += static_cast<Char>("0123456789abcdef"[(bits >> shift) & 0xF]);
  for (const char c : {'.', 't', 'm', 'p'}) name += static_cast<Char>(c);
  return name;
}

// Whether name (a name in the target's folder, without the folder) is one
// that BesideName gives for the target of stem.
template <class Char>
bool IsBesideName(const std::basic_string<Char>& name, const std::basic_string<Char>& stem) {
  constexpr size_t suffix = 4;  // ".tmp"
  if (name.size() != stem.size() + besideHexDigits + suffix || name.compare(0, stem.size(), stem) != 0) return false;
  for (size_t i = stem.size(); i < stem.size() + besideHexDigits; ++i) {
    const Char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  const Char* tail = name.data() + stem.size() + besideHexDigits;
  return tail[0] == '.' && tail[1] == 't' && tail[2] == 'm' && tail[3] == 'p';
}

}  // namespace platform
