/*
 * Checks that ToStoredForm writes a hyphenation point as one '-', a real hyphen as two and a
 * typographic apostrophe as a plain one, and that it refuses what it cannot map. It also checks
 * that the UTF-8 decoder refuses malformed bytes and names their position.
 */
#include "tools/lexicon-writer/HostForm.h"

#include <gtest/gtest.h>

#include "tools/lexicon-writer/LexiconInputError.h"

namespace {

TEST(HostForm, HyphensAndApostrophesBecomeTheStoredForm) {
  const struct {
    std::u16string host, stored;
  } cases[] = {
      {u"guolle", u"guolle"},
      {u"guo\u00ADlle", u"guo-lle"},        // hyphenation point
      {u"bi-la", u"bi--la"},                // real hyphen
      {u"bi\u2011la", u"bi--la"},           // non-breaking hyphen, a real hyphen too
      {u"-la", u"--la"},                    // real hyphens may stand at either end
      {u"bi-", u"bi--"},
      {u"a\u00ADb\u00ADc-d", u"a-b-c--d"},
      {u"don\u2019t", u"don't"},
      {u"\u00E1\u0161\u0111", u"\u00E1\u0161\u0111"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToStoredForm(c.host), c.stored);
}

// A hyphenation point beside another hyphen would leave three or more '-' in a row in the stored
// form, and that run would not tell which hyphen came first.
TEST(HostForm, RefusesAmbiguousHyphenationPointsAndControlCharacters) {
  const struct {
    std::u16string host;
    const char* message;
  } cases[] = {
      {u"\u00ADab", "a hyphenation point (U+00AD) at the start or the end of a word"},
      {u"ab\u00AD", "a hyphenation point (U+00AD) at the start or the end of a word"},
      {u"a\u00AD\u00ADb", "a hyphenation point (U+00AD) next to another hyphen"},
      {u"a-\u00ADb", "a hyphenation point (U+00AD) next to another hyphen"},
      {u"a\u00AD\u2011b", "a hyphenation point (U+00AD) next to another hyphen"},
      {u"a\tb", "control character U+0009 in a word"},
      {u"a\u0081b", "control character U+0081 in a word"},
  };
  for (const auto& c : cases) {
    try {
      ToStoredForm(c.host);
      // This line is reached only when nothing was thrown, and the expected message names the case
      // that slipped through.
      ADD_FAILURE() << c.message;
    } catch (const LexiconInputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(HostForm, DecodesUtf8StrictlyAndEncodesItBack) {
  const std::string text = "a\xC3\xA1\xE2\x80\x91\xF0\x9F\x98\x80";  // a, á, U+2011, U+1F600
  // U+1F600 lies beyond the BMP, so it takes a surrogate pair here and four bytes in the UTF-8
  // text.
  const std::u16string units = u"a\u00E1\u2011\U0001F600";
  EXPECT_EQ(DecodeUtf8(text), units);
  EXPECT_EQ(EncodeUtf8(units), text);

  const struct {
    std::string bytes;
    const char* message;
  } faults[] = {
      {"ab\x80", "invalid UTF-8 at byte 3"},              // a lone continuation byte
      {"a\xC3", "invalid UTF-8 at byte 2"},               // cut short
      {"a\xC3z", "invalid UTF-8 at byte 3"},              // no continuation
      {"\xC0\xAF", "invalid UTF-8 at byte 1"},            // overlong
      {"\xE0\x80\xAF", "invalid UTF-8 at byte 1"},        // overlong
      {"\xED\xA0\x80", "invalid UTF-8 at byte 1"},        // an encoded surrogate
      {"\xF4\x90\x80\x80", "invalid UTF-8 at byte 1"},    // beyond U+10FFFF
  };
  // Byte positions count from 1. A sequence cut off by the end names its lead byte, a byte that
  // fails to continue a sequence names itself, and an overlong, surrogate or too-high sequence
  // names its lead byte.
  for (const auto& f : faults) {
    try {
      DecodeUtf8(f.bytes);
      ADD_FAILURE() << f.message;
    } catch (const LexiconInputError& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }
}

}  // namespace
