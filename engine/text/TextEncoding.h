// Text in the encodings of user-list files: byte-order marks, one character
// or one line at a time, and the way back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/FileStream.h"
#include "engine/text/EncodedStream.h"

using TextEncoding = uint32_t;

constexpr TextEncoding EncodingLatin1 = 1;
constexpr TextEncoding EncodingAnsi = 2;
constexpr TextEncoding EncodingOem = 3;
constexpr TextEncoding EncodingCp1252 = 4;
constexpr TextEncoding EncodingUtf16BE = 6;
constexpr TextEncoding EncodingUtf16LE = 7;
constexpr TextEncoding EncodingUtf8 = 8;

size_t EncodingUnitSize(TextEncoding encoding);
// 6, 7 or 8 with the stream behind the mark; 1 with the stream at its first
// byte when there is no mark.
TextEncoding DetectByteOrderMark(FileStream& stream);
bool WriteByteOrderMark(FileStream& stream, TextEncoding encoding);

// One UTF-16 unit; U+000A at the end, on a failure and for a malformed
// UTF-8 sequence. A 4-byte UTF-8 sequence of U+10000 to U+10FFFF gives its
// surrogate pair, one unit per call (the low one waits in text); other
// values keep their low 16 bits.
char16_t ReadEncodedChar(EncodedStream& text, TextEncoding encoding);
// A zero-terminated line without its line end (LF, CR LF or a lone CR);
// false when nothing more can be read: at the end, and once the stream has
// failed (Broken tells a read error from the end). A line longer than
// capacity - 1 units comes in pieces.
bool ReadEncodedLine(EncodedStream& text, char16_t* buffer, size_t capacity, TextEncoding encoding);

// False when a byte could not be written. In UTF-8 a lone surrogate is
// written as three bytes.
bool WriteEncodedChar(FileStream& stream, char16_t unit, TextEncoding encoding);
// Every unit, then CR LF; in UTF-8 a valid surrogate pair becomes one
// 4-byte sequence.
bool WriteEncodedLine(FileStream& stream, const char16_t* line, TextEncoding encoding);

// Whether every unit of text survives a trip through the encoding's code
// page (the encodings without a code page hold every unit).
bool IsRepresentable(const char16_t* text, TextEncoding encoding);
