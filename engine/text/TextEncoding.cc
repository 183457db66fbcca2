// Text of user-list files. The readers are lenient, so that no file is
// refused for its bytes: a malformed UTF-8 sequence is a line end, and
// overlong forms, lone surrogates and the old 5- and 6-byte forms keep the
// low 16 bits of their value. Characters beyond U+FFFF travel as surrogate
// pairs both ways, so that a rewrite keeps them.
#include "engine/text/TextEncoding.h"

#include <string_view>

#include "platform/Platform.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t lineFeed = u'\n';
constexpr char16_t carriageReturn = u'\r';

// Maps each code-page encoding to its page, with Latin-1 sharing Windows-1252. It returns false
// for the UTF encodings and any unknown value, which callers handle in their own cases.
bool CodePageOf(TextEncoding encoding, platform::CodePage& page) {
  switch (encoding) {
    case EncodingLatin1:
    case EncodingCp1252:
      page = platform::CodePage::Windows1252;
      return true;
    case EncodingAnsi:
      page = platform::CodePage::Ansi;
      return true;
    case EncodingOem:
      page = platform::CodePage::Oem;
      return true;
    default:
      return false;
  }
}

// A byte that the code page cannot convert on its own is the unit of the
// same value.
char16_t FromCodePage(platform::CodePage page, uint8_t byte) {
  char16_t unit;
  return platform::ByteToUnit(page, byte, unit) ? unit : byte;
}

char16_t ReadUtf8(EncodedStream& text, uint8_t lead) {
  const platform::Utf8Char c =
      platform::ReadUtf8Char(lead, [&] { return text.stream.ReadByte(); }, platform::Utf8Reading::Lenient);
  // Any fault of the lenient reader gives a line feed, so a malformed sequence ends the line.
  if (c.fault != platform::Utf8Fault::None) return lineFeed;
  char16_t units[2];
  // A count of 2 means a surrogate pair. The low unit is put back, and ReadEncodedChar's pending
  // check returns it before the next byte is read.
  if (platform::EncodeUtf16Char(c.value, units) == 2) text.PutBackUnit(units[1]);
  return units[0];
}

bool WriteUtf8(FileStream& stream, char32_t value) {
  uint8_t bytes[4];
  const size_t count = platform::EncodeUtf8Char(value, bytes);
  // Stops at the first refused byte; bytes already written stay in the stream.
  for (size_t i = 0; i < count; ++i)
    if (!stream.WriteByte(bytes[i])) return false;
  return true;
}

bool RoundTrips(platform::CodePage page, char16_t unit) {
  bool exact = false;
  const uint8_t byte = platform::UnitToByte(page, unit, exact);
  char16_t back;
  // A unit passes only when the page maps it exactly and the byte maps back to the same unit, so
  // best-fit substitutes fail.
  return exact && platform::ByteToUnit(page, byte, back) && back == unit;
}

}  // namespace

size_t EncodingUnitSize(TextEncoding encoding) {
  return encoding == EncodingUtf16BE || encoding == EncodingUtf16LE ? 2 : 1;
}

TextEncoding DetectByteOrderMark(FileStream& stream) {
  int consumed = 0;
  const int first = stream.ReadByte();
  // consumed counts only bytes actually read, so the rewind lands on the first byte even in a file
  // shorter than a mark. Example: EF BB 41 reads three bytes and moves back three.
  consumed += first >= 0;
  const int second = first >= 0 ? stream.ReadByte() : -1;
  consumed += second >= 0;
  if (first == 0xFE && second == 0xFF) return EncodingUtf16BE;
  if (first == 0xFF && second == 0xFE) return EncodingUtf16LE;
  if (first == 0xEF && second == 0xBB) {
    const int third = stream.ReadByte();
    if (third == 0xBF) return EncodingUtf8;
    consumed += third >= 0;
  }
  stream.ClearState();
  stream.Move(-consumed);
  return EncodingLatin1;
}

bool WriteByteOrderMark(FileStream& stream, TextEncoding encoding) {
  switch (encoding) {
    case EncodingUtf16BE:
      return stream.WriteByte(0xFE) && stream.WriteByte(0xFF);
    case EncodingUtf16LE:
      return stream.WriteByte(0xFF) && stream.WriteByte(0xFE);
    case EncodingUtf8:
      return stream.WriteByte(0xEF) && stream.WriteByte(0xBB) && stream.WriteByte(0xBF);
    // Code-page encodings have no mark and succeed without writing.
    default:
      return true;
  }
}

char16_t ReadEncodedChar(EncodedStream& text, TextEncoding encoding) {
  if (text.HasPendingUnit()) return text.TakePendingUnit();
  FileStream& stream = text.stream;
  const int byte = stream.ReadByte();
  if (byte < 0) return lineFeed;
  const auto b = static_cast<uint8_t>(byte);
  switch (encoding) {
    case EncodingLatin1:
      // Only 0x80 to 0x9F goes through Windows-1252; every other byte is the unit of its own
      // value.
      if (b < 0x80 || b >= 0xA0) return b;
      return FromCodePage(platform::CodePage::Windows1252, b);
    case EncodingAnsi:
      return FromCodePage(platform::CodePage::Ansi, b);
    case EncodingOem:
      return FromCodePage(platform::CodePage::Oem, b);
    case EncodingCp1252:
      return FromCodePage(platform::CodePage::Windows1252, b);
    case EncodingUtf8:
      return ReadUtf8(text, b);
    case EncodingUtf16BE:
    case EncodingUtf16LE: {
      const int next = stream.ReadByte();
      if (next < 0) return lineFeed;
      const auto c = static_cast<uint8_t>(next);
      // Example: bytes 00 41 give U+0041 in big-endian and U+4100 in little-endian.
      return encoding == EncodingUtf16BE ? static_cast<char16_t>(b << 8 | c) : static_cast<char16_t>(c << 8 | b);
    }
    default:
      return b;
  }
}

bool ReadEncodedLine(EncodedStream& text, char16_t* buffer, size_t capacity, TextEncoding encoding) {
  const FileStream& stream = text.stream;
  // With no room even for the terminator, nothing is read.
  if (capacity == 0) return false;
  // A pending unit still counts as text, even at the stream's end.
  if (!text.HasPendingUnit() && (stream.AtEnd() || stream.Failed())) return false;
  size_t stored = 0;
  // One slot is kept for the terminator. A full buffer returns as a piece, and the next call
  // continues the line.
  while (stored + 1 < capacity) {
    const char16_t unit = ReadEncodedChar(text, encoding);
    if (unit == lineFeed) {
      // With nothing stored and the stream at its end or failed, no line is returned. After stored
      // units, the line feed ends the last line.
      if (stored == 0 && (stream.AtEnd() || stream.Failed())) return false;
      break;
    }
    if (unit == carriageReturn) {
      // A lone CR ends the line as well; what follows it starts the next.
      const char16_t next = ReadEncodedChar(text, encoding);
      // CR LF becomes one line end, and any other unit waits for the next line. A line feed that
      // only marks the stream's end is dropped.
      if (next != lineFeed) text.PutBackUnit(next);
      break;
    }
    buffer[stored++] = unit;
  }
  buffer[stored] = 0;
  return true;
}

bool WriteEncodedChar(FileStream& stream, char16_t unit, TextEncoding encoding) {
  platform::CodePage page;
  if (CodePageOf(encoding, page)) {
    bool exact;
    // The byte is written whether or not the mapping was exact; IsRepresentable is the check for
    // units a page lacks.
    return stream.WriteByte(platform::UnitToByte(page, unit, exact));
  }
  switch (encoding) {
    case EncodingUtf8:
      return WriteUtf8(stream, unit);
    case EncodingUtf16BE:
      // Example: U+00E9 is written 00 E9 here and E9 00 below.
      return stream.WriteByte(static_cast<uint8_t>(unit >> 8)) && stream.WriteByte(static_cast<uint8_t>(unit & 0xFF));
    case EncodingUtf16LE:
      return stream.WriteByte(static_cast<uint8_t>(unit & 0xFF)) && stream.WriteByte(static_cast<uint8_t>(unit >> 8));
    default:
      return false;
  }
}

bool WriteEncodedLine(FileStream& stream, const char16_t* line, TextEncoding encoding) {
  const std::u16string_view text(line);
  for (size_t i = 0; i < text.size();) {
    // In UTF-8, NextUtf16Char advances i past a whole valid pair; the other encodings step one
    // unit at a time.
    const bool written = encoding == EncodingUtf8 ? WriteUtf8(stream, platform::NextUtf16Char(text, i))
                                                  : WriteEncodedChar(stream, text[i++], encoding);
    if (!written) return false;
  }
  return WriteEncodedChar(stream, carriageReturn, encoding) && WriteEncodedChar(stream, lineFeed, encoding);
}

bool IsRepresentable(const char16_t* text, TextEncoding encoding) {
  if (encoding == EncodingUtf8 || encoding == EncodingUtf16BE || encoding == EncodingUtf16LE) return true;
  platform::CodePage page;
  // Only code-page encodings can fail; an encoding with no page is never representable.
  if (!CodePageOf(encoding, page)) return false;
  for (; *text != 0; ++text) {
    // Latin-1 takes every unit up to 0xFF without the page; higher units must round-trip through
    // Windows-1252.
    if (encoding == EncodingLatin1 && *text <= 0xFF) continue;
    if (!RoundTrips(page, *text)) return false;
  }
  return true;
}
