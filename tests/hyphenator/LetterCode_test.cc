// The letter codes of the pattern road: both cases of a letter share one,
// the Sami letters have their own, and every other unit has none.
#include "hyphenator/LetterCode.h"

#include <gtest/gtest.h>

namespace {

// Each capital and its lower case must give one code, and that code must lead back to the lower
// case, so a round trip from a capital ends in its lower case. Rows whose two units are equal,
// such as '-', ':' and the last two, check units that have a single form.
TEST(LetterCode, BothCasesShareACodeThatLeadsBackToTheLowerCase) {
  struct Case {
    char16_t capital, lower;
    uint8_t code;
  };
  const Case cases[] = {
      {u'A', u'a', 0x61},     {u'Z', u'z', 0x7A},     {u'\u00C1', u'\u00E1', 0xE1}, {u'\u00D0', u'\u00F0', 0x10},
      {u'\u00DE', u'\u00FE', 0x1E}, {u'\u010C', u'\u010D', 0xAB}, {u'\u0110', u'\u0111', 0xAC},
      {u'\u014A', u'\u014B', 0xAD}, {u'\u0160', u'\u0161', 0xAE}, {u'\u0166', u'\u0167', 0xAF},
      {u'\u017D', u'\u017E', 0xB0}, {u'\u01B7', u'\u0292', 0xB1}, {u'\u01EE', u'\u01EF', 0xB5},
      {u'\u0143', u'\u0144', 0xB6}, {u'-', u'-', 0x2D},   {u':', u':', 0x3A},     {u'\u00DF', u'\u00DF', 0xDF},
      {u'\u00FF', u'\u00FF', 0x1F},
  };
  for (const Case& c : cases) {
    // The unit is streamed as a number so that a failing row names the unit that failed.
    EXPECT_EQ(ToLetterCode(c.capital), c.code) << int(c.capital);
    EXPECT_EQ(ToLetterCode(c.lower), c.code) << int(c.lower);
    // Only the lower case is expected back; nothing leads back to a capital.
    EXPECT_EQ(FromLetterCode(c.code), c.lower) << int(c.code);
  }
}

// Units outside the table, among them digits, blanks and neighbours of table entries, get no code.
// Code 0 stands for "none" in both directions.
TEST(LetterCode, OtherUnitsAreNotRepresentable) {
  for (char16_t unit : {u'\0', u'0', u'9', u' ', u'.', u'\u00AD', u'\u00D7', u'\u00F7', u'\u0178', u'\u0101',
                        u'\u0293', u'\uFFFF'}) {
    EXPECT_FALSE(IsRepresentable(unit)) << int(unit);
    EXPECT_EQ(ToLetterCode(unit), 0) << int(unit);
  }
  EXPECT_EQ(FromLetterCode(0), 0);
  // Codes that no row above uses lead back to 0 as well.
  EXPECT_EQ(FromLetterCode(0x20), 0);
  EXPECT_EQ(FromLetterCode(0xF0), 0);
}

}  // namespace
