// Bytes of a main lexicon file as the compiler and the test fixtures write
// them: the integers in the widths and orders the format uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"

using Bytes = std::vector<uint8_t>;

inline void PutUInt16LE(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutUInt32LE(Bytes& out, uint32_t v) {
  PutUInt16LE(out, v & 0xFFFF);
  PutUInt16LE(out, v >> 16);
}
inline void PutUInt16BE(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
inline void PutUInt24BE(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 16));
  PutUInt16BE(out, v & 0xFFFF);
}
inline void PutUInt32BE(Bytes& out, uint32_t v) {
  PutUInt16BE(out, v >> 16);
  PutUInt16BE(out, v & 0xFFFF);
}
inline void PutMaskedByte(Bytes& out, uint8_t v) { out.push_back(static_cast<uint8_t>(v ^ lexiconFormat::mask1)); }
inline void PutMaskedCode(Bytes& out, uint16_t code) {
  uint8_t b1, b2;
  lexiconFormat::MaskCode(code, b1, b2);
  out.push_back(b1);
  out.push_back(b2);
}
