// The one UTF-8 coder, under both readings and both ways with lone
// surrogates. Every expected byte and unit is written out literally.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>

namespace {

using namespace std::string_literals;
using platform::LoneSurrogates;
using platform::Utf8Fault;
using platform::Utf8Reading;

std::string Hex(unsigned value, int digits) {
  char cell[12];
  std::snprintf(cell, sizeof cell, "%0*X", digits, value);
  return cell;
}

template <class Units>
std::string HexUnits(const Units& units, int digits) {
  std::string text;
  for (const auto unit : units)
    text += (text.empty() ? "" : " ") + Hex(static_cast<std::make_unsigned_t<decltype(unit)>>(unit), digits);
  return text;
}

// Strict: the units of the whole text, or where it fails.
std::string Strict(const std::string& bytes) {
  std::u16string units = u"untouched";
  size_t faultAt = 0;
  if (platform::Utf8ToUtf16(bytes, units, &faultAt)) return HexUnits(units, 4);
  EXPECT_EQ(units, u"untouched");
  return "fault at " + std::to_string(faultAt);
}

// Lenient, one character at a time as a stream is read: each character's
// units, or its fault, and on after the bytes the fault took.
std::string Lenient(const std::string& bytes) {
  std::string text;
  size_t at = 0;
  auto next = [&]() -> int { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : -1; };
  while (at < bytes.size()) {
    const auto lead = static_cast<uint8_t>(bytes[at++]);
    const platform::Utf8Char c = platform::ReadUtf8Char(lead, next, Utf8Reading::Lenient);
    std::string item;
    switch (c.fault) {
      case Utf8Fault::None: {
        char16_t units[2];
        item = HexUnits(std::u16string(units, platform::EncodeUtf16Char(c.value, units)), 4);
        break;
      }
      case Utf8Fault::BadLead: item = "bad lead"; break;
      case Utf8Fault::BadContinuation: item = "bad continuation"; break;
      case Utf8Fault::Truncated: item = "truncated"; break;
      case Utf8Fault::NotWellFormed: item = "not well-formed"; break;
    }
    text += (text.empty() ? "" : ", ") + item;
  }
  return text;
}

TEST(Utf8, DecodesStrictlyOrLeniently) {
  struct Case {
    std::string bytes;
    std::string strict;   // the units, or the offset of the byte at fault
    std::string lenient;  // character by character
  };
  const Case cases[] = {
      {"a", "0061", "0061"},
      {"\0\x7F"s, "0000 007F", "0000, 007F"},
      {"\xC2\x80\xC3\xA1\xDF\xBF", "0080 00E1 07FF", "0080, 00E1, 07FF"},
      {"\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", "0800 20AC FFFF", "0800, 20AC, FFFF"},
      {"\xF0\x90\x80\x80\xF0\x9F\x98\x80", "D800 DC00 D83D DE00", "D800 DC00, D83D DE00"},
      {"\xF4\x8F\xBF\xBF", "DBFF DFFF", "DBFF DFFF"},
      // Overlong forms: refused, or taken as they are.
      {"\xC0\xAF", "fault at 0", "002F"},
      {"\xC1\xBF", "fault at 0", "007F"},
      {"a\xE0\x80\xAF", "fault at 1", "0061, 002F"},
      {"\xF0\x80\x80\xAF", "fault at 0", "002F"},
      // Surrogates, and values beyond U+10FFFF or from the old long forms:
      // lenient keeps their low 16 bits.
      {"\xED\xA0\x80", "fault at 0", "D800"},
      {"\xED\xB8\x80", "fault at 0", "DE00"},
      {"\xF4\x90\x80\x81", "fault at 0", "0001"},
      {"\xF5\x80\x80\x81", "fault at 0", "0001"},
      {"\xF8\x80\x80\x81\x81", "fault at 0", "0041"},
      {"\xFC\x80\x80\x80\x81\x81", "fault at 0", "0041"},
      {"\xF8\x80\x90\x80\x80", "fault at 0", "0000"},  // U+10000 in five bytes: no pair
      // Bytes that start nothing.
      {"ab\x80", "fault at 2", "0061, 0062, bad lead"},
      {"\xBF" "a", "fault at 0", "bad lead, 0061"},
      {"\xFE" "a\xFF", "fault at 0", "bad lead, 0061, bad lead"},
      // Broken sequences: the byte that is no continuation goes with them.
      {"\xE2\x82" "Ab", "fault at 2", "bad continuation, 0062"},
      {"\xC3" "a\xC3\xA1", "fault at 1", "bad continuation, 00E1"},
      {"\xF0\x9F\xC3\xA1", "fault at 2", "bad continuation, bad lead"},
      // Cut short by the end: strict blames the sequence, whatever it holds.
      {"a\xE2\x82", "fault at 1", "0061, truncated"},
      {"\xE2" "A", "fault at 0", "bad continuation"},
      {"\xF0\x9F\x98", "fault at 0", "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << HexUnits(c.bytes, 2));
    EXPECT_EQ(Strict(c.bytes), c.strict);
    EXPECT_EQ(Lenient(c.bytes), c.lenient);
  }
  EXPECT_EQ(Strict(""), "");
}

TEST(Utf8, EncodesPairsAsOneCharacterAndLoneSurrogatesAsChosen) {
  struct Case {
    std::u16string units;
    std::string refused;  // the bytes, or "refused"
    std::string encoded;
  };
  const Case cases[] = {
      {u"", "", ""},
      {u"a\0"s, "61 00", "61 00"},
      {u"\u0080\u00E1\u07FF", "C2 80 C3 A1 DF BF", "C2 80 C3 A1 DF BF"},
      {u"\u0800\u20AC\uFFFF", "E0 A0 80 E2 82 AC EF BF BF", "E0 A0 80 E2 82 AC EF BF BF"},
      {u"\xD800\xDC00\xD83D\xDE00", "F0 90 80 80 F0 9F 98 80", "F0 90 80 80 F0 9F 98 80"},
      {u"\xDBFF\xDFFF", "F4 8F BF BF", "F4 8F BF BF"},
      {u"a\xD83D", "refused", "61 ED A0 BD"},                         // high surrogate last
      {u"\xD83D" "a", "refused", "ED A0 BD 61"},                      // high surrogate before no low one
      {u"\xDE00", "refused", "ED B8 80"},                             // low surrogate alone
      {u"\xDE00\xD83D", "refused", "ED B8 80 ED A0 BD"},              // reversed: no pair
      {u"\xD83D\xD83D\xDE00", "refused", "ED A0 BD F0 9F 98 80"},     // the second high pairs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "units " << HexUnits(c.units, 4));
    std::string bytes = "untouched";
    EXPECT_EQ(platform::Utf16ToUtf8(c.units, bytes, LoneSurrogates::Refuse) ? HexUnits(bytes, 2) : "refused", c.refused);
    if (c.refused == "refused") {
      EXPECT_EQ(bytes, "untouched");
    }
    ASSERT_TRUE(platform::Utf16ToUtf8(c.units, bytes, LoneSurrogates::Encode));
    EXPECT_EQ(HexUnits(bytes, 2), c.encoded);
  }
}

TEST(Utf8, EveryCharacterComesBackUnderBothReadings) {
  for (char32_t value = 0; value <= 0x10FFFF; ++value) {
    if (platform::IsHighSurrogate(value) || platform::IsLowSurrogate(value)) continue;
    char16_t units[2];
    const std::u16string text(units, platform::EncodeUtf16Char(value, units));
    std::string bytes;
    ASSERT_TRUE(platform::Utf16ToUtf8(text, bytes, LoneSurrogates::Refuse)) << Hex(value, 6);
    std::u16string back;
    ASSERT_TRUE(platform::Utf8ToUtf16(bytes, back)) << Hex(value, 6);
    ASSERT_EQ(back, text) << Hex(value, 6);
    size_t at = 1;
    const platform::Utf8Char lenient = platform::ReadUtf8Char(
        static_cast<uint8_t>(bytes[0]), [&]() -> int { return static_cast<uint8_t>(bytes[at++]); },
        Utf8Reading::Lenient);
    ASSERT_EQ(lenient.fault, Utf8Fault::None) << Hex(value, 6);
    ASSERT_EQ(lenient.value, value) << Hex(value, 6);
    ASSERT_EQ(at, bytes.size()) << Hex(value, 6);
  }
}

}  // namespace
