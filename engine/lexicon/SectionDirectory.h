// The section directory of a main lexicon file: 8-byte entries (a masked
// four-character tag, a 32-bit big-endian offset) from the offset stored at
// byte 120 on, ended by "ENDS". A section runs from its entry's offset to
// the next entry's. Offsets are unsigned 32-bit and every sum is taken in
// 64 bits, so nothing wraps; an entry whose section does not lie inside the
// file is refused.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"
#include "include/ProofingInterface.h"

class SectionDirectory {
 public:
  // fileSize bounds every offset and size.
  explicit SectionDirectory(uint64_t fileSize) : fileSize(fileSize) {}

  // Reads the directory offset at headerPosition, then the first entry; the
  // stream is left at the start of its section. tag holds five units: the
  // four characters and a zero.
  ResultCode Open(FileStream& stream, uint32_t headerPosition, char* tag, uint32_t& size);
  // The entry at the directory position, as Open. An "ENDS" entry, or one
  // whose section is empty, has size 0.
  ResultCode Next(FileStream& stream, char* tag, uint32_t& size);

 private:
  ResultCode ReadTag(char* tag, int n, uint32_t& offset);

  FileStream* stream = nullptr;
  uint64_t fileSize;
  uint64_t position = 0;  // of the next entry to read
};
