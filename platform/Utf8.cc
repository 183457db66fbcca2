/*
 * Converts text between UTF-8 and UTF-16. Utf8ToUtf16 reads only strict UTF-8: Utf8Continuations
 * classifies each lead byte, ReadUtf8Char gathers the continuation bits, FinishUtf8Char checks the
 * range, and EncodeUtf16Char writes one or two units. Utf16ToUtf8 walks the text with
 * NextUtf16Char, can refuse lone surrogates, and encodes with EncodeUtf8Char. Both conversions
 * build a local string and move it into out only when they succeed, so out is unchanged on
 * failure.
 */
#include "platform/Utf8.h"

namespace platform {

// Bytes 80 to BF are continuations and start no sequence in either reading. Strict accepts leads
// C2–DF, E0–EF and F0–F4; lenient accepts every lead from C0 to FD.
int Utf8Continuations(uint8_t lead, Utf8Reading reading) {
  if (lead < 0x80) return 0;
  if (reading == Utf8Reading::Strict) {
    // C0 and C1 can only start overlong forms, F5 on only values beyond
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
  }
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  if (lead < 0xFC) return 4;
  if (lead < 0xFE) return 5;
  return -1;
}

Utf8Char FinishUtf8Char(char32_t value, int continuations, Utf8Reading reading) {
  if (reading == Utf8Reading::Lenient) {
    if (continuations == 3 && value >= 0x10000 && value <= 0x10FFFF) return {value, Utf8Fault::None};
    return {value & 0xFFFF, Utf8Fault::None};
  }
  // The smallest value each length may carry rejects overlong forms. For example, E0 80 80 gives
  // value 0 with 2 continuations, which is below 0x800, so it is NotWellFormed.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (continuations < 0 || continuations > 3 || value < smallest[continuations] ||
      (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
    return {0, Utf8Fault::NotWellFormed};
  return {value, Utf8Fault::None};
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out, size_t* faultAt) {
  std::u16string units;
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const int continuations = Utf8Continuations(lead, Utf8Reading::Strict);
    size_t at = i + 1;
    Utf8Char c{0, Utf8Fault::BadLead};
    // Fewer bytes remain than the sequence needs, so this is Truncated at offset i. For example,
    // E2 as the second-to-last byte gives size minus i = 2, which is ≤ 2. Checking this first
    // keeps the lambda from reading past the end.
    if (continuations >= 0 && text.size() - i <= static_cast<size_t>(continuations)) {
      c.fault = Utf8Fault::Truncated;
    } else if (continuations >= 0) {
      c = ReadUtf8Char(lead, [&] { return static_cast<uint8_t>(text[at++]); }, Utf8Reading::Strict);
    }
    if (c.fault != Utf8Fault::None) {
      // After a bad continuation byte, at has already moved past it, so at - 1 is its offset.
      if (faultAt != nullptr) *faultAt = c.fault == Utf8Fault::BadContinuation ? at - 1 : i;
      return false;
    }
    char16_t pair[2];
    units.append(pair, EncodeUtf16Char(c.value, pair));
    i = at;
  }
  out = std::move(units);
  return true;
}

char32_t NextUtf16Char(std::u16string_view text, size_t& i) {
  const char32_t unit = text[i++];
  if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i]))
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00u);
  return unit;
}

size_t EncodeUtf16Char(char32_t value, char16_t units[2]) {
  if (value < 0x10000) {
    units[0] = static_cast<char16_t>(value);
    return 1;
  }
  value -= 0x10000;
  // For 0x1F600, value becomes 0xF600; 0xF600 >> 10 is 0x3D, giving D83D, and the low ten bits
  // 0x200 give DE00.
  units[0] = static_cast<char16_t>(0xD800 + (value >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
  return 2;
}

size_t EncodeUtf8Char(char32_t value, uint8_t bytes[4]) {
  if (value < 0x80) {
    bytes[0] = static_cast<uint8_t>(value);
    return 1;
  }
  if (value < 0x800) {
    bytes[0] = static_cast<uint8_t>(0xC0 | value >> 6);
    bytes[1] = static_cast<uint8_t>(0x80 | (value & 0x3F));
    return 2;
  }
  if (value < 0x10000) {
    bytes[0] = static_cast<uint8_t>(0xE0 | value >> 12);
    bytes[1] = static_cast<uint8_t>(0x80 | (value >> 6 & 0x3F));
    bytes[2] = static_cast<uint8_t>(0x80 | (value & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<uint8_t>(0xF0 | value >> 18);
  bytes[1] = static_cast<uint8_t>(0x80 | (value >> 12 & 0x3F));
  bytes[2] = static_cast<uint8_t>(0x80 | (value >> 6 & 0x3F));
  bytes[3] = static_cast<uint8_t>(0x80 | (value & 0x3F));
  return 4;
}

bool Utf16ToUtf8(std::u16string_view text, std::string& out, LoneSurrogates lone) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextUtf16Char(text, i);
    // NextUtf16Char returns a lone surrogate as its own value, so this check catches it. With
    // Encode, the surrogate becomes three bytes.
    if (lone == LoneSurrogates::Refuse && (IsHighSurrogate(c) || IsLowSurrogate(c))) return false;
    uint8_t encoded[4];
    bytes.append(reinterpret_cast<const char*>(encoded), EncodeUtf8Char(c, encoded));
  }
  out = std::move(bytes);
  return true;
}

}  // namespace platform
