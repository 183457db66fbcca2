/*
 * Ignores the selector; nothrow allocation turns an allocation failure into null.
 */
#include "hyphenator/HyphenationHook.h"

#include <new>

std::unique_ptr<HyphenationHook> CreateHyphenationHook(uint8_t /*selector*/) {
  return std::unique_ptr<HyphenationHook>(new (std::nothrow) NullHyphenationHook());
}
