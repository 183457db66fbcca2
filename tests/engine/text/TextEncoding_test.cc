// Reading and writing the text of list files. Every expected byte sequence
// is written out literally, never produced by the encoders under test.
#include "engine/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "tests/engine/files/FileTest.h"
#include "tests/platform/FileFailures.h"

namespace {

using namespace std::string_literals;

// Units in test messages, in hex.
std::string Hex(const std::u16string& units) {
  // Each unit becomes four hex digits and a space, so a failed comparison shows which units
  // differ; "FFFF " and its terminator fit in the eight-byte cell.
  std::string text;
  char cell[8];
  for (const char16_t unit : units) {
    std::snprintf(cell, sizeof cell, "%04X ", static_cast<unsigned>(unit));
    text += cell;
  }
  return text;
}

class TextEncodingTest : public FileTest {
 protected:
  // Writes the bytes to a fresh file named text and opens it for reading; it uses EXPECT, since
  // gtest's ASSERT macros work only in functions returning void, so callers check for null
  // themselves.
  std::unique_ptr<FileStream> Over(const std::string& bytes) {
    folder.Write(u"text", bytes);
    auto stream = OpenFileStream(folder.Wide(u"text").c_str(), readMode);
    EXPECT_NE(stream, nullptr);
    return stream;
  }

  // What the writer leaves in a file of its own.
  template <class Write>
  std::string Written(Write write) {
    // Runs the writer on a file of its own and returns what it left there; the stream is closed
    // before the file is read back, and a failed open gives an empty string.
    auto stream = OpenFileStream(folder.Wide(u"out").c_str(), writeMode);
    EXPECT_NE(stream, nullptr);
    if (stream == nullptr) return {};
    EXPECT_TRUE(write(*stream));
    EXPECT_TRUE(stream->Close());
    return folder.Read(u"out");
  }

  // Reads lines until the reader returns false, then checks that the stream is not broken; the
  // capacity includes the terminator, as the pieces test shows.
  std::vector<std::u16string> Lines(const std::string& bytes, TextEncoding encoding, size_t capacity = 64) {
    auto stream = Over(bytes);
    std::vector<std::u16string> lines;
    if (stream == nullptr) return lines;
    EncodedStream text(*stream);
    std::vector<char16_t> buffer(capacity + 1, u'#');
    // At most 20 lines, so a reader that never reports the end cannot loop for ever.
    while (lines.size() < 20 && ReadEncodedLine(text, buffer.data(), capacity, encoding))
      lines.emplace_back(buffer.data());
    EXPECT_FALSE(stream->Broken());
    return lines;
  }
};

// Reads exactly as many units as expected and then expects the end, so a reader that takes too few
// or too many bytes for a character fails too.
TEST_F(TextEncodingTest, ReadsCharactersOfEachEncoding) {
  struct Case {
    TextEncoding encoding;
    std::string bytes;
    std::u16string units;  // everything read before the end
  };
  // CP1252 reads its five undefined bytes as the C1 units of the same value, while Latin1 here
  // reads 0x80 as the euro sign and 0x9F as U+0178, yet 0x81 as U+0081; a malformed UTF-8 sequence
  // reads as '\n', and the 'A' after a cut three-byte lead is lost while the 'b' after a stray
  // 0x80 is kept.
  const Case cases[] = {
      {EncodingCp1252, "a", u"a"},
      {EncodingCp1252, "\xFE", u"\u00FE"},
      {EncodingCp1252, "\x80\x8A\x9A\x8E\x9E", u"\u20AC\u0160\u0161\u017D\u017E"},
      {EncodingCp1252, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
      {EncodingLatin1, "\x80\x81\x9F\xA4\xFF", u"\u20AC\u0081\u0178\u00A4\u00FF"},
      {EncodingAnsi, "\x80\xE1", u"\u20AC\u00E1"},
      {EncodingOem, "\x80\xA0\xE1", u"\u00C7\u00E1\u00DF"},
      {EncodingUtf8, "a\xC3\xA1\xC5\x8B", u"a\u00E1\u014B"},
      {EncodingUtf8, "\xE2\x82\xAC", u"\u20AC"},
      {EncodingUtf8, "\xC0\xAF", u"/"},                      // overlong, taken as it is
      {EncodingUtf8, "\xF0\x80\x80\xAF", u"/"},              // overlong in four bytes
      {EncodingUtf8, "\xED\xA0\x80", u"\xD800"},             // a lone surrogate
      {EncodingUtf8, "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},   // U+1F600 as its pair
      {EncodingUtf8, "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},   // U+10FFFF
      {EncodingUtf8, "\xF4\x90\x80\x81", u"\x0001"},         // beyond U+10FFFF: the low 16 bits
      {EncodingUtf8, "\xF8\x80\x80\x81\x81", u"A"},          // five bytes
      {EncodingUtf8, "\xFC\x80\x80\x80\x81\x81", u"A"},      // six bytes
      {EncodingUtf8, "\xE2\x82" "A", u"\n"},                 // the 'A' went with the broken sequence
      {EncodingUtf8, "\x80" "b", u"\nb"},
      {EncodingUtf8, "\xFE" "b\xFF", u"\nb\n"},
      {EncodingUtf16LE, "a\0\x00\x0A\x0A\x00"s, u"a\u0A00\n"},
      {EncodingUtf16LE, "\x3D\xD8\x00\xDE"s, u"\xD83D\xDE00"},
      {EncodingUtf16BE, "\x20\xAC\x00" "a"s, u"\u20ACa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << ", units " << Hex(c.units));
    auto stream = Over(c.bytes);
    ASSERT_NE(stream, nullptr);
    EncodedStream text(*stream);
    std::u16string units;
    while (units.size() < c.units.size()) units += ReadEncodedChar(text, c.encoding);
    EXPECT_EQ(Hex(units), Hex(c.units));
    // The end of the file reads as '\n' and leaves the stream at its end and not broken.
    EXPECT_EQ(ReadEncodedChar(text, c.encoding), u'\n');
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_FALSE(stream->Broken());
  }
}

// "a" is followed by a lone "b" byte: half a unit reads as the end, '\n', with the stream at its
// end.
TEST_F(TextEncodingTest, AnOddByteAtTheEndOfUtf16IsTheEnd) {
  auto stream = Over("a\0b"s);
  ASSERT_NE(stream, nullptr);
  EncodedStream text(*stream);
  EXPECT_EQ(ReadEncodedChar(text, EncodingUtf16LE), u'a');
  EXPECT_EQ(ReadEncodedChar(text, EncodingUtf16LE), u'\n');
  EXPECT_TRUE(stream->AtEnd());
}

// Only a whole mark counts: no mark, or a partial one such as 0xEF 0xBB, gives Latin1 and leaves
// every byte to be read, while a whole mark is consumed.
TEST_F(TextEncodingTest, DetectsByteOrderMarksAndOtherwiseStaysAtTheStart) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string rest;  // the bytes that follow the mark, or all of them
  };
  const Case cases[] = {
      {"", EncodingLatin1, ""},
      {"a", EncodingLatin1, "a"},
      {"\xFE", EncodingLatin1, "\xFE"},
      {"\xFF\xFF", EncodingLatin1, "\xFF\xFF"},
      {"\xEF\xBB", EncodingLatin1, "\xEF\xBB"},
      {"\xEF\xBB" "A", EncodingLatin1, "\xEF\xBB" "A"},
      {"\xFE\xFF\x00" "a"s, EncodingUtf16BE, "\x00" "a"s},
      {"\xFF\xFE", EncodingUtf16LE, ""},
      {"\xEF\xBB\xBF", EncodingUtf8, ""},
      {"\xEF\xBB\xBF" "ab", EncodingUtf8, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file of " << c.bytes.size() << " bytes, expected " << c.encoding);
    auto stream = Over(c.bytes);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(DetectByteOrderMark(*stream), c.encoding);
    // Going back to the start after a partial or missing mark must leave the stream not failed.
    if (c.encoding == EncodingLatin1) {
      EXPECT_FALSE(stream->Failed());
    }
    std::string rest;
    // Reads what is left, byte by byte, until ReadByte returns a negative value.
    for (int byte; (byte = stream->ReadByte()) >= 0;) rest += static_cast<char>(byte);
    EXPECT_EQ(rest, c.rest);
  }
}

// Units with no byte in the encoding are written as '?', and lines end in CR LF in every encoding.
// A surrogate pair becomes one four-byte UTF-8 sequence only inside a line in the right order:
// unit by unit, reversed, or with the high surrogate last, each surrogate gets three bytes of its
// own.
TEST_F(TextEncodingTest, WritesMarksCharactersAndLines) {
  struct Case {
    TextEncoding encoding;
    std::u16string text;
    bool asLine;  // WriteEncodedLine; otherwise WriteEncodedChar unit by unit
    std::string bytes;
  };
  const Case cases[] = {
      {EncodingCp1252, u"a\u20AC\u0160\u00FE", false, "a\x80\x8A\xFE"},
      {EncodingCp1252, u"\u0081\u009D", false, "\x81\x9D"},
      {EncodingCp1252, u"\u014B\u0080", false, "??"},  // no byte for them
      {EncodingLatin1, u"\u20AC\u00E1", false, "\x80\xE1"},
      {EncodingOem, u"\u00C7\u00E1\u20AC", false, "\x80\xA0?"},
      {EncodingCp1252, u"ab", true, "ab\r\n"},
      {EncodingCp1252, u"", true, "\r\n"},
      {EncodingUtf8, u"a\u00E1\u20AC", false, "a\xC3\xA1\xE2\x82\xAC"},
      {EncodingUtf8, u"\xD800", false, "\xED\xA0\x80"},
      {EncodingUtf8, u"\xD83D\xDE00", false, "\xED\xA0\xBD\xED\xB8\x80"},  // unit by unit
      {EncodingUtf8, u"\xD83D\xDE00" "b", true, "\xF0\x9F\x98\x80" "b\r\n"},
      {EncodingUtf8, u"\xDBFF\xDFFF", true, "\xF4\x8F\xBF\xBF\r\n"},
      {EncodingUtf8, u"\xDE00\xD83D", true, "\xED\xB8\x80\xED\xA0\xBD\r\n"},  // reversed: no pair
      {EncodingUtf8, u"a\xD83D", true, "a\xED\xA0\xBD\r\n"},                  // high surrogate last
      {EncodingUtf16LE, u"a\u20AC", true, "a\0\xAC\x20\r\0\n\0"s},
      {EncodingUtf16BE, u"a\u20AC", true, "\0a\x20\xAC\0\r\0\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << ", text " << Hex(c.text));
    // The writer stops at the first unit that fails and reports a failed write.
    const std::string bytes = Written([&](FileStream& stream) {
      if (c.asLine) return WriteEncodedLine(stream, c.text.c_str(), c.encoding);
      for (const char16_t unit : c.text)
        if (!WriteEncodedChar(stream, unit, c.encoding)) return false;
      return true;
    });
    EXPECT_EQ(bytes, c.bytes);
  }

  // The single-byte encodings write no mark at all.
  const std::pair<TextEncoding, std::string> marks[] = {
      {EncodingUtf16BE, "\xFE\xFF"}, {EncodingUtf16LE, "\xFF\xFE"}, {EncodingUtf8, "\xEF\xBB\xBF"},
      {EncodingCp1252, ""},          {EncodingLatin1, ""},
  };
  for (const auto& [encoding, mark] : marks) {
    SCOPED_TRACE(testing::Message() << "mark of " << encoding);
    EXPECT_EQ(Written([&](FileStream& stream) { return WriteByteOrderMark(stream, encoding); }), mark);
  }
}

// A mark, then a line with three pairs, a lone high surrogate and U+0001: read back after the mark
// is detected, every unit comes out as written, and the next read finds the end.
TEST_F(TextEncodingTest, CharactersBeyondTheBasicPlaneSurviveARewrite) {
  const std::u16string line = u"a\xD83D\xDE00\xDBFF\xDFFF\xD800\x01\xD834\xDD1E";
  for (const TextEncoding encoding : {EncodingUtf8, EncodingUtf16LE, EncodingUtf16BE}) {
    SCOPED_TRACE(testing::Message() << "encoding " << encoding);
    const std::string bytes = Written([&](FileStream& stream) {
      return WriteByteOrderMark(stream, encoding) && WriteEncodedLine(stream, line.c_str(), encoding);
    });
    auto stream = Over(bytes);
    ASSERT_NE(stream, nullptr);
    EncodedStream text(*stream);
    EXPECT_EQ(DetectByteOrderMark(*stream), encoding);
    char16_t buffer[32];
    // 32 units hold the ten of the line and its terminator.
    ASSERT_TRUE(ReadEncodedLine(text, buffer, 32, encoding));
    EXPECT_EQ(Hex(buffer), Hex(line));
    EXPECT_FALSE(ReadEncodedLine(text, buffer, 32, encoding));
  }
}

// CR LF, LF or a lone CR each end one line; "a\r\r\nb" gives a, an empty line and b. A terminator
// at the very end adds no line, but "a\n\nb\n\n" still gives a trailing empty one, and the
// character after a lone CR is read whole, even when it takes several bytes.
TEST_F(TextEncodingTest, LinesEndAtLfCrLfOrALoneCr) {
  struct Case {
    TextEncoding encoding;
    std::string bytes;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {EncodingCp1252, "", {}},
      {EncodingCp1252, "abc", {u"abc"}},
      {EncodingCp1252, "abc\r\ndef", {u"abc", u"def"}},
      {EncodingCp1252, "abc\r\n", {u"abc"}},
      {EncodingCp1252, "a\nb\n", {u"a", u"b"}},
      {EncodingCp1252, "a\rb\rc", {u"a", u"b", u"c"}},
      {EncodingCp1252, "a\r", {u"a"}},
      {EncodingCp1252, "\r", {u""}},
      {EncodingCp1252, "a\r\r\nb", {u"a", u"", u"b"}},
      {EncodingCp1252, "a\n\nb\n\n", {u"a", u"", u"b", u""}},
      {EncodingCp1252, "a\x80\r\x80", {u"a\u20AC", u"\u20AC"}},
      {EncodingUtf8, "ab\x80" "cd", {u"ab", u"cd"}},          // a malformed sequence ends a line
      {EncodingUtf8, "ab\xE2\x82", {u"ab"}},                   // cut off by the end of the file
      {EncodingUtf8, "a\r\xF0\x9F\x98\x80" "b", {u"a", u"\xD83D\xDE00" "b"}},
      {EncodingUtf8, "a\r\xC3\xA1", {u"a", u"\u00E1"}},
      {EncodingUtf16LE, "a\0\r\0b\0\r\0\n\0c\0"s, {u"a", u"b", u"c"}},
      {EncodingUtf16LE, "\0\x0A\x0A\0"s, {u"\u0A00"}},
      {EncodingUtf16BE, "\0a\0\r\0\n\0b"s, {u"a", u"b"}},
      {EncodingUtf16BE, "\0a\0\r"s, {u"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << ", " << c.lines.size() << " lines");
    const std::vector<std::u16string> lines = Lines(c.bytes, c.encoding);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Hex(lines[i]), Hex(c.lines[i])) << "line " << i;
  }
}

TEST_F(TextEncodingTest, LongLinesComeInPiecesOfCapacityLessOne) {
  // Capacity 3 holds two units and the terminator, so "abcde" comes in pieces "ab", "cd", "e"; the
  // newline then ends the line and "f" is a line of its own.
  const std::vector<std::u16string> pieces = Lines("abcde\nf", EncodingCp1252, 3);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"ab", u"cd", u"e", u"f"}));
  // A pair cut by the capacity goes on in the next piece.
  const std::vector<std::u16string> halves = Lines("\xF0\x9F\x98\x80", EncodingUtf8, 2);
  EXPECT_EQ(halves, (std::vector<std::u16string>{u"\xD83D", u"\xDE00"}));

  auto stream = Over("ab");
  ASSERT_NE(stream, nullptr);
  EncodedStream text(*stream);
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  // Capacity 0 leaves no room even for a terminator: the read returns false and leaves the buffer
  // untouched.
  EXPECT_FALSE(ReadEncodedLine(text, buffer, 0, EncodingCp1252));
  EXPECT_EQ(buffer[0], u'#');
  // Room for the terminator only: an empty line, and nothing is consumed.
  EXPECT_TRUE(ReadEncodedLine(text, buffer, 1, EncodingCp1252));
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], u'#');
  // The "ab" is still there to be read after the empty line.
  EXPECT_TRUE(ReadEncodedLine(text, buffer, 4, EncodingCp1252));
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

TEST_F(TextEncodingTest, AReadErrorEndsTheLinesAndShowsAsBroken) {
  auto stream = Over("abcdef\nghi\n");
  ASSERT_NE(stream, nullptr);
  EncodedStream text(*stream);
  // Once three bytes have been read the reads fail: the part of the line read so far is handed
  // out, then the next read returns false with the stream broken and not at its end, which is how
  // a caller tells an error from the end of the file.
  platform::failures::FailReadAfter(3);
  char16_t buffer[16];
  ASSERT_TRUE(ReadEncodedLine(text, buffer, 16, EncodingCp1252));
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_FALSE(ReadEncodedLine(text, buffer, 16, EncodingCp1252));
  EXPECT_TRUE(stream->Broken());
  EXPECT_FALSE(stream->AtEnd());
}

// All 256 bytes, read and written back, give the same bytes in both encodings, the undefined C1
// bytes included.
TEST_F(TextEncodingTest, EveryByteRoundTripsThroughCodePage1252) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (const TextEncoding encoding : {EncodingCp1252, EncodingLatin1}) {
    SCOPED_TRACE(testing::Message() << "encoding " << encoding);
    auto stream = Over(all);
    ASSERT_NE(stream, nullptr);
    EncodedStream text(*stream);
    std::u16string units;
    for (int i = 0; i < 256; ++i) units += ReadEncodedChar(text, encoding);
    EXPECT_EQ(ReadEncodedChar(text, encoding), u'\n');
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_EQ(Written([&](FileStream& out) {
                for (const char16_t unit : units)
                  if (!WriteEncodedChar(out, unit, encoding)) return false;
                return true;
              }),
              all);
    // Representable units only: the zero byte would end the string.
    EXPECT_TRUE(IsRepresentable(units.c_str() + 1, encoding));
  }
}

// Latin1 passes every unit up to U+00FF and also the euro sign, which it reads from 0x80; CP1252
// turns down U+0080, since its 0x80 stands for the euro sign; the UTF encodings pass any unit,
// lone surrogates included.
TEST_F(TextEncodingTest, RepresentabilityFollowsTheFilesEncoding) {
  struct Case {
    TextEncoding encoding;
    std::u16string text;
    bool representable;
  };
  const Case cases[] = {
      {EncodingCp1252, u"", true},
      {EncodingCp1252, u"abc \u20AC\u0160\u017E\u00FF", true},
      {EncodingCp1252, u"\u0081\u008D\u008F\u0090\u009D", true},
      {EncodingCp1252, u"ab\u014Bc", false},  // ŋ has no byte
      {EncodingCp1252, u"\u0080", false},     // nor has the C1 unit that 0x80 does not stand for
      {EncodingCp1252, u"\xD800", false},
      {EncodingLatin1, u"\u0080\u00FF", true},  // every unit up to U+00FF passes
      {EncodingLatin1, u"\u20AC", true},
      {EncodingLatin1, u"\u0101", false},
      {EncodingAnsi, u"\u20AC\u00E1", true},
      {EncodingAnsi, u"\u014B", false},
      {EncodingOem, u"\u00C7\u00E1\u2591", true},
      {EncodingOem, u"\u20AC", false},
      {EncodingUtf8, u"\u014B\xD800\xDE00\uFFFF", true},
      {EncodingUtf16LE, u"\u014B\xD800", true},
      {EncodingUtf16BE, u"\u014B\xDFFF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << ", text " << Hex(c.text));
    EXPECT_EQ(IsRepresentable(c.text.c_str(), c.encoding), c.representable);
  }
}

// Two bytes per unit for the UTF-16 encodings and one for the rest, UTF-8 included.
TEST(TextEncoding, UnitSizes) {
  EXPECT_EQ(EncodingUnitSize(EncodingUtf16BE), 2u);
  EXPECT_EQ(EncodingUnitSize(EncodingUtf16LE), 2u);
  for (const TextEncoding encoding : {EncodingLatin1, EncodingAnsi, EncodingOem, EncodingCp1252, EncodingUtf8})
    EXPECT_EQ(EncodingUnitSize(encoding), 1u);
}

}  // namespace
