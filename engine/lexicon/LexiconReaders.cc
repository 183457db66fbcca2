/*
 * Builds the lexicon file's integers and masked values from single bytes: little-endian ones from
 * 16-bit halves, big-endian ones through ReadBigEndian.
 */
#include "engine/lexicon/LexiconReaders.h"

#include "engine/files/BigEndian.h"
#include "engine/lexicon/LexiconFormat.h"

namespace {

// A byte past the end reads as 0; the stream is failed from then on.
uint32_t Byte(FileStream& stream) {
  const int byte = stream.ReadByte();
  return byte < 0 ? 0 : static_cast<uint32_t>(byte);
}

}  // namespace

uint32_t ReadUInt16LE(FileStream& stream) {
  const uint32_t low = Byte(stream);
  // The low byte is read in its own statement because the operands of | are unsequenced; bytes 34
  // 12 give 0x1234.
  return low | Byte(stream) << 8;
}

uint32_t ReadUInt32LE(FileStream& stream) {
  const uint32_t low = ReadUInt16LE(stream);
  return low | ReadUInt16LE(stream) << 16;
}

uint32_t ReadUInt16BE(FileStream& stream) {
  return ReadBigEndian(2, [&] { return Byte(stream); });
}

uint32_t ReadUInt24BE(FileStream& stream) {
  return ReadBigEndian(3, [&] { return Byte(stream); });
}

uint32_t ReadUInt32BE(FileStream& stream) {
  return ReadBigEndian(4, [&] { return Byte(stream); });
}

uint32_t ReadMaskedByte(FileStream& stream) { return Byte(stream) ^ lexiconFormat::mask1; }

uint16_t ReadMaskedCode(FileStream& stream) {
  // b1 is read first, in its own statement, because the order in which a call's arguments are
  // evaluated is unspecified.
  const auto b1 = static_cast<uint8_t>(Byte(stream));
  return lexiconFormat::UnmaskCode(b1, static_cast<uint8_t>(Byte(stream)));
}
