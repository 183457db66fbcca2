// What a letter class of the pattern file makes of a letter code in a word
// being prepared, and so what a pattern must hold to match it: classes
// 0xF8 and up make one of the special letters "!!!!~.=-" (by the low three
// bits), 0xF0 to 0xF7 fold the code by setting bit 0x20, and the others keep
// it, with bits 0 and 1 giving the boundary's initial value and bit 2
// asking for the hook.
#pragma once

#include <cstdint>

// The special letters of the two classes that are no letter: a separator
// ends the word, the other keeps it from being hyphenated.
constexpr uint8_t separatorLetter = '.';
constexpr uint8_t unpreparedLetter = '=';

struct ClassifiedLetter {
  uint8_t letter;
  uint8_t initialValue;  // the digit before the letter, '0' to '9'
  bool callsHook;        // HyphenationHook::OnLetter
};

inline ClassifiedLetter ClassifyLetter(uint8_t code, uint8_t letterClass) {
  if (letterClass >= 0xF8) {
    static constexpr char specialLetters[] = "!!!!~.=-";
    static constexpr uint8_t specialValues[] = {'0', '1', '8', '9', '0', '0', '0', '9'};
    const unsigned kind = letterClass & 0x07;
    const auto letter = static_cast<uint8_t>(specialLetters[kind]);
    return {letter, specialValues[kind], kind <= 4};
  }
  if (letterClass >= 0xF0) return {static_cast<uint8_t>(code | 0x20), '0', letterClass >= 0xF4};
  return {code, static_cast<uint8_t>('0' + (letterClass & 0x01) + 8 * ((letterClass >> 1) & 0x01)),
          (letterClass & 0x04) != 0};
}
