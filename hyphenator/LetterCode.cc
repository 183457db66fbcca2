/*
 * Builds, at compile time, the two letter tables: one from UTF-16 unit to 8-bit code, and one from
 * code back to its lower-case unit. The LetterTables constructor fills both through Pair and
 * Range, and a static_assert checks the result. letterCodeTable copies the forward table for the
 * inline ToLetterCode, while FromLetterCode reads the reverse one.
 */
#include "hyphenator/LetterCode.h"

#include <array>

namespace {

struct LetterTables {
  std::array<uint8_t, letterTableUnits> letterCodeTable{};
  std::array<char16_t, 256> codeUnicodeTable{};

  // The lower-case unit's code also serves its capital.
  constexpr void Pair(char16_t capital, char16_t lower, uint8_t code) {
    letterCodeTable[capital] = code;
    letterCodeTable[lower] = code;
    codeUnicodeTable[code] = lower;
  }
  constexpr void Range(char16_t capital, char16_t lower, char16_t count, uint8_t code) {
    // Consecutive units get consecutive codes: Range(u'A', u'a', 26, 0x61) gives 'A' and 'a' code
    // 0x61, up to 'Z' and 'z' with code 0x7A.
    for (char16_t i = 0; i < count; ++i)
      Pair(static_cast<char16_t>(capital + i), static_cast<char16_t>(lower + i), static_cast<uint8_t>(code + i));
  }

  constexpr LetterTables() {
    Pair(u'-', u'-', 0x2D);
    Pair(u':', u':', 0x3A);
    Range(u'A', u'a', 26, 0x61);
    Pair(u'\u00AA', u'\u00AA', 0xAA);
    Range(u'\u00C0', u'\u00E0', 16, 0xE0);
    // The units U+00D0 to U+00FE are moved to codes from 0x10 up rather than kept at their
    // lower-case values, so codes 0xF0 and 0xF9 stay unused; U+00D7 and U+00F7 get no code.
    Range(u'\u00D0', u'\u00F0', 7, 0x10);
    Range(u'\u00D8', u'\u00F8', 7, 0x18);
    Pair(u'\u00DF', u'\u00DF', 0xDF);
    Pair(u'\u00FF', u'\u00FF', 0x1F);
    Pair(u'\u010C', u'\u010D', 0xAB);
    Pair(u'\u0110', u'\u0111', 0xAC);
    Pair(u'\u014A', u'\u014B', 0xAD);
    Pair(u'\u0160', u'\u0161', 0xAE);
    Pair(u'\u0166', u'\u0167', 0xAF);
    Pair(u'\u017D', u'\u017E', 0xB0);
    Pair(u'\u01B7', u'\u0292', 0xB1);
    Pair(u'\u01E4', u'\u01E5', 0xB2);
    Pair(u'\u01E6', u'\u01E7', 0xB3);
    Pair(u'\u01E8', u'\u01E9', 0xB4);
    Pair(u'\u01EE', u'\u01EF', 0xB5);
    Pair(u'\u0143', u'\u0144', 0xB6);
  }
};

constexpr LetterTables letterTables;

constexpr bool TablesHoldTheirLetters() {
  int units = 0, codes = 0;
  for (uint8_t code : letterTables.letterCodeTable) {
    if (code == 0xF0 || code == 0xF9) return false;
    units += code != 0;
  }
  for (char16_t unit : letterTables.codeUnicodeTable) codes += unit != 0;
  // A pair of one unit counts once. Units: 2 + 52 + 1 + 32 + 14 + 14 + 1 + 1 + 24 = 141. Codes: 2
  // + 26 + 1 + 16 + 7 + 7 + 1 + 1 + 12 = 73. An overlapping or added letter fails the build until
  // these totals are changed.
  return units == 141 && codes == 73;
}
static_assert(TablesHoldTheirLetters());

}  // namespace

// Constant-initialised: it holds its codes before any constructor runs.
constinit const std::array<uint8_t, letterTableUnits> letterCodeTable = letterTables.letterCodeTable;

char16_t FromLetterCode(uint8_t code) { return letterTables.codeUnicodeTable[code]; }
