// The records that cross the interfaces are the public headers'; the
// engine adds what it needs to fill them.
#pragma once

#include <cstdint>
#include <cstring>

#include "include/SpellerInterface.h"

// The language of an opened lexicon is a 16-bit store into the low half of
// its 32-bit slot (little-endian); the high half keeps what the host put there.
inline void StoreLanguage(LexiconOpenOut& out, uint16_t language) {
  std::memcpy(&out.language, &language, sizeof language);
}
