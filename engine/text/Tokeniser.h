// Cutting the host's text into words in the engine's form: a real hyphen
// ('-', U+2011) becomes "--", a hyphenation point (U+00AD, U+001F) becomes
// '-', U+2019 becomes an apostrophe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/text/UnitKindTable.h"

// A word consumes at most this many text units...
constexpr size_t maxWordUnits = 195;
// ...and may take twice as many in engine form, plus its terminator.
constexpr size_t wordBufferUnits = 2 * maxWordUnits + 1;

// Word flags: the class bits of the units taken, and these.
constexpr uint32_t TrailingUnit = 0x80;
constexpr uint32_t TrailingHyphen = 0x100;

class CarryOver;

// Positions are pointers into the host's text; textEnd is the end of the
// whole text: a unit at or past it counts as absent, while a unit just past
// last (the end of the range) may still be looked at.
class Tokeniser {
 public:
  // The separator skip keeps the session's carry-over up to date.
  explicit Tokeniser(CarryOver& carryOver) : carryOver(carryOver) {}

  // Passes over what lies between words: a separator other than a blank
  // empties the previous word, and a sentence's end sets the sentence state.
  const char16_t* SkipSeparators(const char16_t* first, const char16_t* last, const char16_t* textEnd) const {
    // The usual gaps without a call: none, or one blank, which changes
    // nothing of the carry-over, before the word.
    const char16_t* const end = last < textEnd ? last : textEnd;
    if (first < end) {
      const UnitKind kind = UnitKindOf(first[0]);
      if (kind == UnitKind::WordUnit) return first;
      if (kind == UnitKind::Space && end - first > 1 && UnitKindOf(first[1]) == UnitKind::WordUnit) return first + 1;
    }
    return SkipGap(first, last, textEnd);
  }
  // Copies the word at src into dst (wordBufferUnits units) and returns the
  // text units it consumed; 0 when no word starts at src.
  static size_t TakeWord(char16_t* dst, const char16_t* src, const char16_t* last, const char16_t* textEnd,
                         uint32_t& flags);
  // The whole range as one word, cut only before a trailing run of units
  // that are no letters or digits.
  static size_t TakeSuggestWord(char16_t* dst, const char16_t* src, const char16_t* last,
                                const char16_t* textEnd, uint32_t& flags, const char16_t*& start);

 private:
  // SkipSeparators over any gap.
  const char16_t* SkipGap(const char16_t* first, const char16_t* last, const char16_t* textEnd) const;

  CarryOver& carryOver;
};
