// A file stream read as encoded text: the stream, and the UTF-16 units that
// a reader took too early and handed back (the low half of a surrogate pair
// decoded with the high one, the unit after a CR, or both). They come back
// before any further byte is decoded, the last one handed back first; two
// at most. They are no bytes: the stream stays where it is.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"

class EncodedStream {
 public:
  explicit EncodedStream(FileStream& stream) : stream(stream) {}

  bool HasPendingUnit() const { return pendingCount > 0; }
  char16_t TakePendingUnit();
  void PutBackUnit(char16_t unit);

  FileStream& stream;

 private:
  uint8_t pendingCount = 0;
  char16_t pending[2] = {};
};
