// The hyphenator's copyright notice, 59 units, as the version call and the
// lexicon open hand it to the host.
#pragma once

#include <cstddef>

#include "engine/text/WideString.h"

constexpr char16_t hyphenatorNotice[] = u"Copyright (c) 2026, The Vorpel Sami hyphenation developers.";
static_assert(sizeof(hyphenatorNotice) / sizeof(char16_t) - 1 == 59);

// Copies the notice, its terminator included, into at most capacity units
// (capacity >= 1); unit capacity - 1 is then 0 whatever the notice's length.
inline void CopyCopyrightText(char16_t* buffer, size_t capacity) {
  WideCopyBounded(buffer, hyphenatorNotice, capacity);
  buffer[capacity - 1] = 0;
}
