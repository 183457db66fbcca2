/*
 * Converts words between UTF-8 and UTF-16 and rewrites host-form words into stored form. Each host
 * hyphen becomes its stored spelling, and words the stored form cannot carry are refused.
 */
#include "tools/lexicon-writer/HostForm.h"

#include <cstdio>

#include "platform/Utf8.h"
#include "tools/lexicon-writer/LexiconInputError.h"

namespace {

constexpr char16_t softHyphen = 0x00AD;
constexpr char16_t nonBreakingHyphen = 0x2011;
constexpr char16_t rightQuote = 0x2019;

bool IsHyphen(char16_t c) { return c == u'-' || c == softHyphen || c == nonBreakingHyphen; }

std::string UnitName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// The offset counts from 1, from the start of the text given.
[[noreturn]] void BadUtf8(size_t offset) {
  throw LexiconInputError("invalid UTF-8 at byte " + std::to_string(offset + 1));
}

}  // namespace

std::u16string DecodeUtf8(std::string_view text) {
  std::u16string out;
  size_t faultAt = 0;
  if (!platform::Utf8ToUtf16(text, out, &faultAt)) BadUtf8(faultAt);
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  platform::Utf16ToUtf8(text, out, platform::LoneSurrogates::Encode);
  return out;
}

std::u16string ToStoredForm(std::u16string_view host) {
  std::u16string stored;
  stored.reserve(host.size() + 4);
  for (size_t i = 0; i < host.size(); ++i) {
    const char16_t c = host[i];
    // Refuses the C0 controls and the range 0x7F-0x9F, which holds DEL and the C1 controls.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
      throw LexiconInputError("control character " + UnitName(c) + " in a word");
    if (c == softHyphen) {
      // These end checks come first so that host[i - 1] and host[i + 1] are within bounds on the
      // next line.
      if (i == 0 || i + 1 == host.size())
        throw LexiconInputError("a hyphenation point (U+00AD) at the start or the end of a word");
      // Beside a real hyphen, the stored '-' would join that hyphen's "--" into "---", which reads
      // two ways.
      if (IsHyphen(host[i - 1]) || IsHyphen(host[i + 1]))
        throw LexiconInputError("a hyphenation point (U+00AD) next to another hyphen");
      stored.push_back(u'-');
    } else if (c == u'-' || c == nonBreakingHyphen) {
      // Host "co-op" is stored as "co--op", while host "hy", U+00AD, "phen" is stored as
      // "hy-phen".
      stored.append(u"--");
    } else if (c == rightQuote) {
      stored.push_back(u'\'');
    } else {
      stored.push_back(c);
    }
  }
  return stored;
}
