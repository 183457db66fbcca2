// A source saved in another form than the compilers read is named for
// that form; a UTF-8 source with a stray NUL or CR is left to its line.
#include "tools/lexicon-writer/SourceForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ASCII text as UTF-16, in either byte order.
std::string Utf16(std::string_view text, bool littleEndian) {
  std::string units;
  for (char c : text) units += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return units;
}

TEST(SourceForm, NamesUtf16AndCrLineEnds) {
  const std::string text = "[lexicon]\nlanguage 0x143B\n";
  const std::string little = "the source is UTF-16 little-endian; save it as UTF-8";
  const std::string big = "the source is UTF-16 big-endian; save it as UTF-8";
  const std::string crAlone = "lines end with CR alone; use LF or CR LF";
  struct Case {
    const char* what;
    std::string text, fault;
  };
  const Case cases[] = {
      {"UTF-16 LE with its byte-order mark", "\xFF\xFE" + Utf16(text, true), little},
      {"UTF-16 BE with its byte-order mark", "\xFE\xFF" + Utf16(text, false), big},
      {"UTF-16 LE without a mark", Utf16(text, true), little},
      {"UTF-16 BE without a mark", Utf16(text, false), big},
      {"UTF-16 LE with letters beyond Latin-1", Utf16("[words]\nguo", true) + "\x0D\x01" + Utf16("a\n", true), little},
      {"CR line ends", "[lexicon]\rlanguage 0x143B\r", crAlone},
      {"CR line ends after a UTF-8 mark", "\xEF\xBB\xBF[patterns]\rk1k\r", crAlone},
      {"UTF-8", text, ""},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, ""},
      {"CR LF line ends", "[lexicon]\r\nlanguage 0x143B\r\n", ""},
      {"a last line that ends with CR alone", "[patterns]\r", ""},
      {"a lone CR after the first line end", "[lexicon]\nlanguage\r0x143B\n", ""},
      {"a NUL byte in a UTF-8 line", std::string("[words]\ngu") + '\0' + "olle noun\n", ""},
      {"an empty text", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceFormFault(c.text), c.fault) << c.what;
}

}  // namespace
