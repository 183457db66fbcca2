// The letter notation of flag words and analysis entries.
//
// A flag word is written as an optional category letter (N J V U W G), an
// optional subcategory letter (e n t s u p a), modifier letters in any
// order (A P I B E O X), and then marks: "-" (0x1000) and "+" (0x2000) in
// the high word; "!" (0x1000), "+" (0x2000) and "=" (0x8000) in the low
// word. "0" or nothing is the empty word; a word that starts with a digit
// is a number, decimal or 0x hexadecimal. An analysis code is written
// HIGH or HIGH/LOW ("NeBI/W"); an entry adds its two penalties as numbers,
// "NeBI/W 3 4", or leaves both out (0 and 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class FlagWordSide { High, Low };

struct FlagTableEntry {
  uint32_t code = 0;  // high flag word in bits 16-31, low flag word in bits 0-15
  uint16_t penaltyA = 0;
  uint16_t penaltyB = 0;
};

// Throw LexiconInputError on text that is no flag word, code or entry.
uint16_t ParseFlagWord(std::string_view text, FlagWordSide side);
uint32_t ParseFlagCode(std::string_view text);
FlagTableEntry ParseFlagEntry(std::string_view text);

// The canonical notation: letters in bit order; a word the notation cannot
// express (category 6, or 0x8000 in the high word) as 0x hexadecimal.
std::string FormatFlagWord(uint16_t value, FlagWordSide side);
std::string FormatFlagCode(uint32_t code);
