// The primitive readers of main lexicon files, one byte at a time from the
// stream. A read past the end leaves the stream failed; the callers test
// its state where the format says so.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"

uint32_t ReadUInt16LE(FileStream& stream);
uint32_t ReadUInt32LE(FileStream& stream);
uint32_t ReadUInt16BE(FileStream& stream);
uint32_t ReadUInt24BE(FileStream& stream);
uint32_t ReadUInt32BE(FileStream& stream);
uint32_t ReadMaskedByte(FileStream& stream);
uint16_t ReadMaskedCode(FileStream& stream);
