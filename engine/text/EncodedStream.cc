/*
 * A two-slot stack of handed-back units; a third put-back is dropped.
 */
#include "engine/text/EncodedStream.h"

char16_t EncodedStream::TakePendingUnit() { return pendingCount == 0 ? 0 : pending[--pendingCount]; }

void EncodedStream::PutBackUnit(char16_t unit) {
  if (pendingCount < sizeof pending / sizeof pending[0]) pending[pendingCount++] = unit;
}
