#include "tools/lexicon-writer/HostForm.h"

#include <cstdio>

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
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    size_t length;
    char32_t c;
    char32_t least;
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, c = b0 & 0x1F, least = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, c = b0 & 0x0F, least = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, c = b0 & 0x07, least = 0x10000;
    else BadUtf8(i);
    if (i + length > text.size()) BadUtf8(i);
    for (size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) BadUtf8(i + k);
      c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      BadUtf8(i);
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += length;
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string ToStoredForm(std::u16string_view host) {
  std::u16string stored;
  stored.reserve(host.size() + 4);
  for (size_t i = 0; i < host.size(); ++i) {
    const char16_t c = host[i];
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
      throw LexiconInputError("control character " + UnitName(c) + " in a word");
    if (c == softHyphen) {
      if (i == 0 || i + 1 == host.size())
        throw LexiconInputError("a hyphenation point (U+00AD) at the start or the end of a word");
      if (IsHyphen(host[i - 1]) || IsHyphen(host[i + 1]))
        throw LexiconInputError("a hyphenation point (U+00AD) next to another hyphen");
      stored.push_back(u'-');
    } else if (c == u'-' || c == nonBreakingHyphen) {
      stored.append(u"--");
    } else if (c == rightQuote) {
      stored.push_back(u'\'');
    } else {
      stored.push_back(c);
    }
  }
  return stored;
}
