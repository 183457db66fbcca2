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
  unit = byte < 0x80 ? byte : Table(page)[byte - 0x80];
  return true;
}

uint8_t UnitToByte(CodePage page, char16_t unit, bool& exact) {
  exact = true;
  if (unit < 0x80) return static_cast<uint8_t>(unit);
  const char16_t* table = Table(page);
  for (unsigned index = 0; index < 0x80; ++index)
    if (table[index] == unit) return static_cast<uint8_t>(0x80 + index);
  exact = false;
  return '?';
}

}  // namespace platform
