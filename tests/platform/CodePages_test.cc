// The built-in code pages: 1252 as published with its five undefined bytes
// kept as themselves, 850 for the OEM code page, and exact answers about
// what a page cannot hold.
#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace {

using platform::CodePage;

// Gives each page a label for the failure traces; Windows1252 leaves the switch and takes the
// shared return, so every path of the function returns a value.
const char* Name(CodePage page) {
  switch (page) {
    case CodePage::Ansi:
      return "ANSI";
    case CodePage::Oem:
      return "OEM";
    case CodePage::Windows1252:
      break;
  }
  return "1252";
}

// Each case is checked both ways, byte to unit and back, and the way back must report exact.
TEST(CodePages, PublishedMappingsBothWays) {
  struct Case {
    CodePage page;
    uint8_t byte;
    char16_t unit;
  };
  // The ANSI rows expect the same units as the 1252 rows for the same bytes, while the OEM rows
  // put other characters on the same bytes, such as 0x80 giving U+00C7 rather than U+20AC.
  const Case cases[] = {
      {CodePage::Windows1252, 0x41, u'A'},     {CodePage::Windows1252, 0x80, u'\u20AC'},
      {CodePage::Windows1252, 0x8A, u'\u0160'}, {CodePage::Windows1252, 0x9A, u'\u0161'},
      {CodePage::Windows1252, 0x8E, u'\u017D'}, {CodePage::Windows1252, 0x9E, u'\u017E'},
      {CodePage::Windows1252, 0x9F, u'\u0178'}, {CodePage::Windows1252, 0xA0, u'\u00A0'},
      {CodePage::Windows1252, 0xE1, u'\u00E1'}, {CodePage::Windows1252, 0xFF, u'\u00FF'},
      {CodePage::Windows1252, 0x81, u'\u0081'}, {CodePage::Windows1252, 0x8D, u'\u008D'},
      {CodePage::Windows1252, 0x8F, u'\u008F'}, {CodePage::Windows1252, 0x90, u'\u0090'},
      {CodePage::Windows1252, 0x9D, u'\u009D'}, {CodePage::Ansi, 0x80, u'\u20AC'},
      {CodePage::Ansi, 0x9D, u'\u009D'},        {CodePage::Ansi, 0x8A, u'\u0160'},
      {CodePage::Oem, 0x41, u'A'},              {CodePage::Oem, 0x80, u'\u00C7'},
      {CodePage::Oem, 0x81, u'\u00FC'},         {CodePage::Oem, 0xA0, u'\u00E1'},
      {CodePage::Oem, 0xB0, u'\u2591'},         {CodePage::Oem, 0xD5, u'\u0131'},
      {CodePage::Oem, 0xE1, u'\u00DF'},         {CodePage::Oem, 0xFF, u'\u00A0'},
  };
  for (const Case& c : cases) {
    // int{c.byte} prints the byte as a number rather than as a character; std::hex holds only
    // within this one message.
    SCOPED_TRACE(testing::Message() << Name(c.page) << " byte " << std::hex << int{c.byte});
    char16_t unit = 0;
    // ASSERT rather than EXPECT, since a failed lookup leaves unit at 0 and the checks after it
    // would compare nothing useful.
    ASSERT_TRUE(platform::ByteToUnit(c.page, c.byte, unit));
    EXPECT_EQ(unit, c.unit);
    // Starting at false means the test passes only if UnitToByte sets the flag itself.
    bool exact = false;
    EXPECT_EQ(platform::UnitToByte(c.page, c.unit, exact), c.byte);
    EXPECT_TRUE(exact);
  }
}

// No two bytes share a unit, so every byte comes back as itself.
TEST(CodePages, EveryByteRoundTripsExactly) {
  // Three pages of 256 bytes each give 768 round trips.
  for (const CodePage page : {CodePage::Windows1252, CodePage::Ansi, CodePage::Oem}) {
    // The counter is an int: a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int byte = 0; byte < 256; ++byte) {
      SCOPED_TRACE(testing::Message() << Name(page) << " byte " << byte);
      char16_t unit = 0;
      ASSERT_TRUE(platform::ByteToUnit(page, static_cast<uint8_t>(byte), unit));
      bool exact = false;
      EXPECT_EQ(platform::UnitToByte(page, unit, exact), byte);
      EXPECT_TRUE(exact);
    }
  }
}

// Each unit here has no byte on its page, for instance U+0080 on 1252, where byte 0x80 already
// holds U+20AC, and U+20AC on the OEM page.
TEST(CodePages, UnitsWithoutAByteBecomeAQuestionMark) {
  struct Case {
    CodePage page;
    char16_t unit;
  };
  const Case cases[] = {
      {CodePage::Windows1252, u'\u0080'}, {CodePage::Windows1252, u'\u0101'}, {CodePage::Windows1252, u'\u014B'},
      {CodePage::Windows1252, u'\xD800'}, {CodePage::Windows1252, u'\uFFFF'}, {CodePage::Ansi, u'\u014B'},
      {CodePage::Oem, u'\u20AC'},         {CodePage::Oem, u'\u0160'},         {CodePage::Oem, u'\u0081'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Name(c.page) << " unit " << std::hex << int{c.unit});
    // Starting at true, the mirror of the first test, so only UnitToByte clearing the flag lets
    // the check pass.
    bool exact = true;
    EXPECT_EQ(platform::UnitToByte(c.page, c.unit, exact), '?');
    EXPECT_FALSE(exact);
  }
  // The question mark itself is exact.
  bool exact = false;
  // The '?' byte is both the replacement and a real character, so only the exact flag tells a
  // genuine question mark from a unit that had no byte.
  EXPECT_EQ(platform::UnitToByte(CodePage::Windows1252, u'?', exact), '?');
  EXPECT_TRUE(exact);
}

}  // namespace
