/*
 * Probes for count bytes by reading only the last one, then returns to the start.
 */
#include "engine/files/StreamExtent.h"

#include <cstdint>
#include <limits>

bool StreamHasBytes(FileStream& stream, uint64_t count) {
  if (stream.Failed() || stream.Broken()) return false;
  if (count == 0) return true;
  const uint64_t start = stream.Position();
  // Move and Seek take int64 values, so start plus count-1 must fit in int64.
  if (count - 1 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - start) return false;
  if (!stream.Move(static_cast<int64_t>(count - 1))) return false;
  const bool present = stream.ReadByte() >= 0;
  stream.ClearState();
  return stream.Seek(start) && present;
}
