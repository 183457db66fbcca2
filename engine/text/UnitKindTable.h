// What the tokeniser makes of each UTF-16 unit, one byte a unit, derived at
// compile time from the character table: a word is cut with one lookup a
// unit instead of a chain of tests. Units beyond the table are Other.
#pragma once

#include <array>
#include <cstdint>

#include "engine/text/CharClassTable.h"

enum class UnitKind : uint8_t {
  Other,        // ends a word, or trails it
  Stop,         // U+0000
  WordUnit,     // a letter or a digit
  Space,        // a blank
  RealHyphen,   // '-', U+2011
  HyphenPoint,  // U+00AD, U+001F
  Apostrophe,   // '\'', U+2019
  RunMark,      // '.', ':'
};

class UnitKindTable {
 public:
  // Far enough to hold U+2019, the last unit of a kind of its own.
  static constexpr uint16_t tableSize = 0x2020;

  constexpr UnitKindTable();

  constexpr UnitKind KindOf(char16_t u) const { return u < tableSize ? kinds[u] : UnitKind::Other; }

 private:
  std::array<UnitKind, tableSize> kinds{};
};

constexpr UnitKindTable::UnitKindTable() {
  constexpr CharClassTable classes;
  for (uint16_t u = 0; u < tableSize; ++u) {
    const uint16_t cls = classes.ClassOf(u);
    if ((cls & (ClassUpper | ClassLower | ClassCaseless | ClassDigit)) != 0)
      kinds[u] = UnitKind::WordUnit;
    else if ((cls & ClassSpace) != 0)
      kinds[u] = UnitKind::Space;
  }
  kinds[0] = UnitKind::Stop;
  kinds[u'-'] = kinds[0x2011] = UnitKind::RealHyphen;
  kinds[0x00AD] = kinds[0x001F] = UnitKind::HyphenPoint;
  kinds[u'\''] = kinds[0x2019] = UnitKind::Apostrophe;
  kinds[u'.'] = kinds[u':'] = UnitKind::RunMark;
}

// The process-wide table of the library.
extern const UnitKindTable unitKinds;

inline UnitKind UnitKindOf(char16_t u) { return unitKinds.KindOf(u); }
