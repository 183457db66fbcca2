// Linux has no ANSI or OEM code page of its own: the ANSI code page is 1252
// and the OEM code page 850, from the built-in tables, whatever the locale.
// No best fit: a unit without a byte becomes '?'.
#include "platform/CodePageTables.h"
#include "platform/Platform.h"

namespace platform {

namespace {

const char16_t* Table(CodePage page) { return page == CodePage::Oem ? codePage850 : codePage1252; }

}  // namespace

bool ByteToUnit(CodePage page, uint8_t byte, char16_t& unit) {
  unit = Table(page)[byte];
  return true;
}

uint8_t UnitToByte(CodePage page, char16_t unit, bool& exact) {
  exact = true;
  if (unit < 0x80) return static_cast<uint8_t>(unit);
  const char16_t* table = Table(page);
  for (unsigned byte = 0x80; byte < 0x100; ++byte)
    if (table[byte] == unit) return static_cast<uint8_t>(byte);
  exact = false;
  return '?';
}

}  // namespace platform
