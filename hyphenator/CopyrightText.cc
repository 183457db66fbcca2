/*
 * Copies the notice into capacity units, always ending with a 0.
 */
#include "hyphenator/CopyrightText.h"

#include "engine/text/WideString.h"

void CopyCopyrightText(char16_t* buffer, size_t capacity) {
  WideCopyBounded(buffer, hyphenatorNotice, capacity);
  buffer[capacity - 1] = 0;
}
