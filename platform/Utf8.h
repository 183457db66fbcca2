// UTF-8 and UTF-16 both ways, for every part of the tree that converts
// between them: file names, the text of user-list files, the compilers'
// sources and the benchmarks' words. They differ in what they make of bytes
// that are no UTF-8 and of lone surrogates, and say so to the coder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// ---- UTF-8 to UTF-16

enum class Utf8Reading {
  // Well-formed UTF-8 only: no overlong form, no surrogate, nothing beyond
  // U+10FFFF, so that no two byte strings stand for the same text.
  Strict,
  // Whatever a lead byte from C0 to FD announces, the old 5- and 6-byte
  // forms too, is a value: overlong forms and surrogates are taken as they
  // are. A 4-byte form of U+10000 to U+10FFFF is that character; any other
  // value keeps only its low 16 bits.
  Lenient,
};

enum class Utf8Fault {
  None,
  BadLead,          // a byte that starts no sequence
  BadContinuation,  // a byte inside a sequence that does not continue it
  Truncated,        // the bytes end inside a sequence
  NotWellFormed,    // strict only: an overlong form, a surrogate, or beyond U+10FFFF
};

struct Utf8Char {
  char32_t value;  // 0 on a fault
  Utf8Fault fault;
};

// How many continuation bytes lead announces; -1 when it starts no sequence.
int Utf8Continuations(uint8_t lead, Utf8Reading reading);
// The character of a complete sequence's value bits.
Utf8Char FinishUtf8Char(char32_t value, int continuations, Utf8Reading reading);

// The character that lead starts, its continuation bytes taken one at a
// time from next(), which gives a byte or -1 when there is none. Nothing is
// taken beyond the first byte that is no continuation: a bad one has been
// taken and is lost.
template <class NextByte>
Utf8Char ReadUtf8Char(uint8_t lead, NextByte&& next, Utf8Reading reading) {
  const int continuations = Utf8Continuations(lead, reading);
  if (continuations < 0) return {0, Utf8Fault::BadLead};
  char32_t value = lead & (continuations == 0 ? 0x7Fu : 0x3Fu >> continuations);
  for (int i = 0; i < continuations; ++i) {
    const int byte = next();
    if (byte < 0) return {0, Utf8Fault::Truncated};
    if ((byte & 0xC0) != 0x80) return {0, Utf8Fault::BadContinuation};
    value = value << 6 | (static_cast<char32_t>(byte) & 0x3F);
  }
  return FinishUtf8Char(value, continuations, reading);
}

// Strict UTF-8 text to UTF-16. False at the first fault, with out as it was
// and faultAt (when given) the offset of the byte at fault: a continuation
// byte that is none, otherwise the first byte of its sequence (also of one
// that the end of text cuts short, whatever bytes it has).
bool Utf8ToUtf16(std::string_view text, std::u16string& out, size_t* faultAt = nullptr);

// ---- UTF-16 to UTF-8

enum class LoneSurrogates {
  Refuse,  // the text fails
  Encode,  // three bytes each, as any other unit of the basic plane
};

// The character at text[i], i then past it: a high surrogate followed by a
// low one is one character; any other unit, a lone surrogate too, is its
// own value.
char32_t NextUtf16Char(std::u16string_view text, size_t& i);
// The units of value (below U+110000): their count, 2 from U+10000 on.
size_t EncodeUtf16Char(char32_t value, char16_t units[2]);
// The bytes of value (below U+110000; a surrogate value takes three): their
// count.
size_t EncodeUtf8Char(char32_t value, uint8_t bytes[4]);

// False, with out as it was, when a lone surrogate is refused.
bool Utf16ToUtf8(std::u16string_view text, std::string& out, LoneSurrogates lone);

}  // namespace platform
