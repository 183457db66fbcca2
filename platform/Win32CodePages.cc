// The system's own conversions, one byte or one unit at a time. Code page
// 1252 keeps its five undefined bytes as the units of the same value
// whatever the system's table says, so that files without a mark round-trip
// byte for byte on every platform.
#include "platform/Platform.h"

#include <windows.h>

namespace platform {

namespace {

bool Undefined1252(unsigned value) {
  return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

UINT SystemCodePage(CodePage page) {
  switch (page) {
    case CodePage::Ansi:
      return GetACP();
    case CodePage::Oem:
      return GetOEMCP();
    case CodePage::Windows1252:
      break;
  }
  return 1252;
}

bool SystemByteToUnit(UINT codePage, uint8_t byte, char16_t& unit) {
  const char source = static_cast<char>(byte);
  wchar_t units[2];
  // A lead byte of a double-byte code page does not convert on its own.
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &source, 1, units, 2) != 1) return false;
  unit = static_cast<char16_t>(units[0]);
  return true;
}

uint8_t DefaultByte(UINT codePage) {
  CPINFO info;
  if (GetCPInfo(codePage, &info) && info.DefaultChar[0] != 0) return info.DefaultChar[0];
  return '?';
}

}  // namespace

bool ByteToUnit(CodePage page, uint8_t byte, char16_t& unit) {
  if (page == CodePage::Windows1252 && Undefined1252(byte)) {
    unit = byte;
    return true;
  }
  return SystemByteToUnit(SystemCodePage(page), byte, unit);
}

uint8_t UnitToByte(CodePage page, char16_t unit, bool& exact) {
  exact = true;
  if (page == CodePage::Windows1252 && Undefined1252(unit)) return static_cast<uint8_t>(unit);
  const UINT codePage = SystemCodePage(page);
  const wchar_t source = static_cast<wchar_t>(unit);
  char bytes[8];
  BOOL usedDefault = FALSE;
  // The UTF code pages refuse the question about the default character.
  BOOL* usedDefaultAnswer = codePage == CP_UTF8 || codePage == CP_UTF7 ? nullptr : &usedDefault;
  const int length =
      WideCharToMultiByte(codePage, 0, &source, 1, bytes, sizeof bytes, nullptr, usedDefaultAnswer);
  if (length != 1) {
    exact = false;
    return DefaultByte(codePage);
  }
  const auto byte = static_cast<uint8_t>(bytes[0]);
  // A best fit converts without the default character; only the way back
  // shows that the unit was not kept.
  char16_t back = 0;
  exact = !usedDefault && SystemByteToUnit(codePage, byte, back) && back == unit;
  return byte;
}

}  // namespace platform
