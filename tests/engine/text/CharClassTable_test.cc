// The language's character table, unit by unit over all of UTF-16: the
// registered alphabet has its classes and case partners, every other unit is
// ClassOther and its own partner.
#include "engine/text/CharClassTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Read while this file's globals are initialised, before main: the table
// must be complete before any code of a library can ask.
const char16_t upperOfYDiaeresisAtLoad = ToUpperCase(0x00FF);
// Both are read during dynamic initialisation, whose order across translation units C++ leaves
// open, so a table filled by start-up code in another unit could still be empty here.
const uint16_t classOfEngAtLoad = CharClassOf(0x014A);

// What one unit should report; the census overwrites all three fields for every unit.
struct Expected {
  uint16_t classBits = ClassOther;
  char16_t upper = 0;
  char16_t lower = 0;
};

// The alphabet written out again, independently of how the table builds it.
std::vector<Expected> ExpectedCensus() {
  std::vector<Expected> census(0x10000);
  // Every unit starts as ClassOther and as its own upper and lower partner; the registrations
  // below override that.
  for (uint32_t u = 0; u < census.size(); ++u) census[u] = {ClassOther, char16_t(u), char16_t(u)};
  // Marks one case pair: each side gets its class and the other as its partner, while staying its
  // own upper or lower form, so ToUpperCase of a capital is the capital itself.
  auto pair = [&](char16_t upper, char16_t lower) {
    census[upper].classBits = ClassUpper;
    census[upper].lower = lower;
    census[lower].classBits = ClassLower;
    census[lower].upper = upper;
  };
  // ASCII capitals sit 0x20 below their small letters: 'A' at 0x41 pairs with 'a' at 0x61.
  for (char16_t c = u'A'; c <= u'Z'; ++c) pair(c, c + 0x20);
  for (char16_t c = u'0'; c <= u'9'; ++c) census[c].classBits = ClassDigit;
  census[0x0020].classBits = ClassSpace;
  census[0x0009].classBits = ClassSpace;
  census[0x00DF].classBits = ClassCaseless;
  census[0x00AA].classBits = ClassCaseless;
  // The other pairs are listed one by one, since some capitals lie far from their small letter, as
  // 0x0178 from 0x00FF and 0x01B7 from 0x0292.
  constexpr char16_t pairs[][2] = {
      {0x014A, 0x014B}, {0x00C1, 0x00E1}, {0x00C5, 0x00E5}, {0x00C4, 0x00E4}, {0x00D8, 0x00F8}, {0x00D6, 0x00F6},
      {0x00C6, 0x00E6}, {0x00C9, 0x00E9}, {0x00D3, 0x00F3}, {0x00DA, 0x00FA}, {0x00CD, 0x00ED}, {0x00C8, 0x00E8},
      {0x00D2, 0x00F2}, {0x00D9, 0x00F9}, {0x00CB, 0x00EB}, {0x00DC, 0x00FC}, {0x00CF, 0x00EF}, {0x00C2, 0x00E2},
      {0x00CA, 0x00EA}, {0x00D4, 0x00F4}, {0x00DB, 0x00FB}, {0x00CE, 0x00EE}, {0x00C3, 0x00E3}, {0x00DD, 0x00FD},
      {0x00C7, 0x00E7}, {0x010C, 0x010D}, {0x0110, 0x0111}, {0x00D0, 0x00F0}, {0x00D1, 0x00F1}, {0x0160, 0x0161},
      {0x017D, 0x017E}, {0x0166, 0x0167}, {0x00D5, 0x00F5}, {0x01E4, 0x01E5}, {0x01E6, 0x01E7}, {0x01E8, 0x01E9},
      {0x01EE, 0x01EF}, {0x01B7, 0x0292}, {0x00C0, 0x00E0}, {0x00CC, 0x00EC}, {0x00DE, 0x00FE}, {0x0178, 0x00FF},
      {0x0143, 0x0144},
  };
  // Keeps the list in step with the 2 * 43 in the count at the end of the census test.
  static_assert(std::size(pairs) == 43);
  for (const auto& p : pairs) pair(p[0], p[1]);
  return census;
}

// Compares all 65536 units with the census; counting the registered units also checks that the
// census holds exactly the alphabet listed in the count's comment.
TEST(CharClassTable, EveryUnitHasExactlyItsRegisteredClassAndPartners) {
  const std::vector<Expected> census = ExpectedCensus();
  int registered = 0, wrong = 0;
  for (uint32_t u = 0; u < census.size(); ++u) {
    const char16_t unit = static_cast<char16_t>(u);
    const Expected& e = census[u];
    if (e.classBits != ClassOther) ++registered;
    // Every query of the table must agree with the census for the unit, not the class alone.
    const bool right = CharClassOf(unit) == e.classBits && ToUpperCase(unit) == e.upper &&
                       ToLowerCase(unit) == e.lower && IsLetterOrDigit(unit) == (e.classBits & 0x17) &&
                       IsUpperCase(unit) == (e.classBits & ClassUpper) &&
                       IsSpaceChar(unit) == (e.classBits & ClassSpace);
    // Every mismatch is counted, but only the first ten are reported, so a broken table does not
    // flood the log.
    if (!right && ++wrong <= 10) {
      ADD_FAILURE() << std::hex << "U+" << u << ": class " << CharClassOf(unit) << " upper "
                    << uint32_t(ToUpperCase(unit)) << " lower " << uint32_t(ToLowerCase(unit)) << ", expected class "
                    << e.classBits << " upper " << uint32_t(e.upper) << " lower " << uint32_t(e.lower);
    }
  }
  EXPECT_EQ(wrong, 0) << "units that differ from the alphabet";
  // 26 and 43 case pairs, 10 digits, 2 blanks, 2 caseless letters.
  EXPECT_EQ(registered, 2 * 26 + 2 * 43 + 10 + 2 + 2);
}

// Single units checked by name: letters whose partner lies far away, caseless letters, look-alikes
// of blanks and letters that stay ClassOther, and the edges of the table's arrays.
TEST(CharClassTable, NamedUnits) {
  struct Case {
    char16_t unit;
    uint16_t classBits;
    char16_t upper;
    char16_t lower;
  };
  const Case cases[] = {
      {0x00FF, ClassLower, 0x0178, 0x00FF},     // y with diaeresis: its capital lies far above
      {0x0178, ClassUpper, 0x0178, 0x00FF},
      {0x01B7, ClassUpper, 0x01B7, 0x0292},     // ezh
      {0x0292, ClassLower, 0x01B7, 0x0292},
      {0x00DF, ClassCaseless, 0x00DF, 0x00DF},  // sharp s
      {0x00AA, ClassCaseless, 0x00AA, 0x00AA},
      {0x00C5, ClassUpper, 0x00C5, 0x00E5},
      {0x00E5, ClassLower, 0x00C5, 0x00E5},
      {0x014A, ClassUpper, 0x014A, 0x014B},     // eng
      {0x014B, ClassLower, 0x014A, 0x014B},
      {0x0009, ClassSpace, 0x0009, 0x0009},
      {0x0020, ClassSpace, 0x0020, 0x0020},
      {0x0037, ClassDigit, 0x0037, 0x0037},
      {0x00A0, ClassOther, 0x00A0, 0x00A0},     // no-break space is no blank
      {0x002D, ClassOther, 0x002D, 0x002D},
      {0x002E, ClassOther, 0x002E, 0x002E},
      {0x0027, ClassOther, 0x0027, 0x0027},
      {0x2019, ClassOther, 0x2019, 0x2019},
      {0x00BA, ClassOther, 0x00BA, 0x00BA},
      {0x00B5, ClassOther, 0x00B5, 0x00B5},
      {0x00D7, ClassOther, 0x00D7, 0x00D7},
      {0x00F7, ClassOther, 0x00F7, 0x00F7},
      {0x0130, ClassOther, 0x0130, 0x0130},
      {0x0296, ClassOther, 0x0296, 0x0296},     // the last unit inside the arrays
      {0x0297, ClassOther, 0x0297, 0x0297},     // the first beyond them
      {0x1E9E, ClassOther, 0x1E9E, 0x1E9E},
      {0xFFFF, ClassOther, 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << uint32_t(c.unit));
    EXPECT_EQ(CharClassOf(c.unit), c.classBits);
    EXPECT_EQ(ToUpperCase(c.unit), c.upper);
    EXPECT_EQ(ToLowerCase(c.unit), c.lower);
  }
  // The predicates are checked only as zero or nonzero, so any nonzero value counts as true.
  EXPECT_NE(IsSpaceChar(0x0009), 0);
  EXPECT_EQ(IsSpaceChar(0x00A0), 0);
  EXPECT_EQ(IsLetterOrDigit(0x002D), 0);
  EXPECT_NE(IsLetterOrDigit(0x0037), 0);
  EXPECT_NE(IsLetterOrDigit(0x00DF), 0);
  EXPECT_NE(IsUpperCase(0x014A), 0);
  EXPECT_EQ(IsUpperCase(0x014B), 0);
}

// Compares the values read before main with the census; a table built lazily, or by an initialiser
// that runs later, fails here.
TEST(CharClassTable, IsCompleteBeforeAnyCodeRuns) {
  EXPECT_EQ(upperOfYDiaeresisAtLoad, 0x0178);
  EXPECT_EQ(classOfEngAtLoad, ClassUpper);
}

}  // namespace
