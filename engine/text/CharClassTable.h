// The language's character table: class bits, upper-case and lower-case
// partner for every UTF-16 unit. Built at compile time, so it exists before
// any code of the library runs and is only read afterwards.
#pragma once

#include <array>
#include <cstdint>

constexpr uint16_t ClassUpper = 1;
constexpr uint16_t ClassLower = 2;
constexpr uint16_t ClassCaseless = 4;
constexpr uint16_t ClassSpace = 8;
constexpr uint16_t ClassDigit = 16;
constexpr uint16_t ClassOther = 32;

class CharClassTable {
 public:
  // The arrays cover U+0000 to U+0296: the size that growing to 2u + 1 for
  // every registered unit u ends at. Units beyond are ClassOther and map to
  // themselves.
  static constexpr uint16_t tableSize = 663;

  constexpr CharClassTable();

  constexpr uint16_t ClassOf(char16_t u) const { return u < tableSize ? classes[u] : ClassOther; }
  constexpr char16_t Upper(char16_t u) const { return u < tableSize ? upper[u] : u; }
  constexpr char16_t Lower(char16_t u) const { return u < tableSize ? lower[u] : u; }

 private:
  constexpr void AddCasePair(char16_t upperUnit, char16_t lowerUnit);
  constexpr void AddClass(char16_t unit, uint16_t classBits) { classes[unit] = classBits; }

  std::array<uint16_t, tableSize> classes{};
  std::array<char16_t, tableSize> upper{};
  std::array<char16_t, tableSize> lower{};
};

constexpr void CharClassTable::AddCasePair(char16_t upperUnit, char16_t lowerUnit) {
  classes[upperUnit] = ClassUpper;
  classes[lowerUnit] = ClassLower;
  lower[upperUnit] = lowerUnit;
  upper[lowerUnit] = upperUnit;
}

constexpr CharClassTable::CharClassTable() {
  for (uint16_t i = 0; i < tableSize; ++i) {
    classes[i] = ClassOther;
    upper[i] = i;
    lower[i] = i;
  }
  for (char16_t c = u'Z'; c >= u'A'; --c) AddCasePair(c, c - u'A' + u'a');
  for (char16_t c = u'0'; c <= u'9'; ++c) AddClass(c, ClassDigit);
  AddClass(u' ', ClassSpace);
  AddClass(u'\t', ClassSpace);
  constexpr char16_t pairs[][2] = {
      {0x014A, 0x014B}, {0x00C1, 0x00E1}, {0x00C5, 0x00E5}, {0x00C4, 0x00E4}, {0x00D8, 0x00F8},
      {0x00D6, 0x00F6}, {0x00C6, 0x00E6}, {0x00C9, 0x00E9}, {0x00D3, 0x00F3}, {0x00DA, 0x00FA},
      {0x00CD, 0x00ED}, {0x00C8, 0x00E8}, {0x00D2, 0x00F2}, {0x00D9, 0x00F9}, {0x00CB, 0x00EB},
      {0x00DC, 0x00FC}, {0x00CF, 0x00EF}, {0x00C2, 0x00E2}, {0x00CA, 0x00EA}, {0x00D4, 0x00F4},
      {0x00DB, 0x00FB}, {0x00CE, 0x00EE}, {0x00C3, 0x00E3}, {0x00DD, 0x00FD}, {0x00C7, 0x00E7},
      {0x010C, 0x010D}, {0x0110, 0x0111}, {0x00D0, 0x00F0}, {0x00D1, 0x00F1}, {0x0160, 0x0161},
      {0x017D, 0x017E}, {0x0166, 0x0167}, {0x00D5, 0x00F5}, {0x01E4, 0x01E5}, {0x01E6, 0x01E7},
      {0x01E8, 0x01E9}, {0x01EE, 0x01EF}, {0x01B7, 0x0292}, {0x00C0, 0x00E0}, {0x00CC, 0x00EC},
      {0x00DE, 0x00FE},
  };
  for (const auto& pair : pairs) AddCasePair(pair[0], pair[1]);
  AddClass(0x00DF, ClassCaseless);
  AddClass(0x00AA, ClassCaseless);
  AddCasePair(0x0178, 0x00FF);
  AddCasePair(0x0143, 0x0144);
}

// The process-wide table of the library.
extern const CharClassTable charClasses;

inline uint16_t CharClassOf(char16_t u) { return charClasses.ClassOf(u); }
inline uint16_t IsLetterOrDigit(char16_t u) { return charClasses.ClassOf(u) & 0x17; }
inline uint16_t IsUpperCase(char16_t u) { return charClasses.ClassOf(u) & ClassUpper; }
inline uint16_t IsSpaceChar(char16_t u) { return charClasses.ClassOf(u) & ClassSpace; }
inline char16_t ToUpperCase(char16_t u) { return charClasses.Upper(u); }
inline char16_t ToLowerCase(char16_t u) { return charClasses.Lower(u); }
