// The 8-bit letter codes of the pattern road. Both cases of a letter share
// one code; 141 UTF-16 units (all below 659) have one, every other unit is
// not representable. No code is 0xF0 or 0xF9, the pattern file's record tags.
#pragma once

#include <array>
#include <cstdint>

constexpr char16_t letterTableUnits = 659;

// The codes by unit, 0 for none; read inline, since every unit of a word
// on the pattern road is coded.
extern const std::array<uint8_t, letterTableUnits> letterCodeTable;

// The code of a unit, or 0 when the unit is not representable.
inline uint8_t ToLetterCode(char16_t unit) { return unit < letterTableUnits ? letterCodeTable[unit] : 0; }
inline bool IsRepresentable(char16_t unit) { return ToLetterCode(unit) != 0; }
// The lower-case letter of a code, or 0.
char16_t FromLetterCode(uint8_t code);
