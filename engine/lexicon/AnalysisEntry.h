// One analysis of a stored word: two 16-bit flag words packed into a code
// (what the word is, and what it turns into when a compound rule joins it)
// and two penalties that weigh the analysis when suggestions are ranked.
// An entry whose low category is 6 is an OrEntry: a link to two other
// entries instead of an analysis.
#pragma once

#include <cstdint>

using FlagWord = uint16_t;

// Category letters, bits 0-2.
constexpr FlagWord FlagCategoryMask = 0x0007;
constexpr FlagWord CategoryN = 1;
constexpr FlagWord CategoryJ = 2;
constexpr FlagWord CategoryV = 3;
constexpr FlagWord CategoryU = 4;
constexpr FlagWord CategoryW = 5;
constexpr FlagWord CategoryOrEntry = 6;  // only in the low flag word
constexpr FlagWord CategoryG = 7;

// Subcategory letters, bits 3-5.
constexpr FlagWord FlagSubcategoryMask = 0x0038;
constexpr FlagWord SubcategoryE = 1 << 3;
constexpr FlagWord SubcategoryN = 2 << 3;
constexpr FlagWord SubcategoryT = 3 << 3;
constexpr FlagWord SubcategoryS = 4 << 3;
constexpr FlagWord SubcategoryU = 5 << 3;
constexpr FlagWord SubcategoryP = 6 << 3;
constexpr FlagWord SubcategoryA = 7 << 3;

// Modifiers.
constexpr FlagWord FlagA = 0x0040;       // tested by the N + N join
constexpr FlagWord FlagP = 0x0080;       // tested by the N + N join
constexpr FlagWord FlagI = 0x0100;       // the analysis may end a word
constexpr FlagWord FlagB = 0x0200;       // may be followed by a compound part
constexpr FlagWord FlagE = 0x0400;       // may follow B; the join may end a word
constexpr FlagWord FlagO = 0x0800;       // may follow B; the join may go on
constexpr FlagWord FlagOpen = 0x1000;    // "-", high word: the next part continues its category
constexpr FlagWord FlagReject = 0x1000;  // "!", low word: with I in the high word the word is refused
constexpr FlagWord FlagAttach = 0x2000;  // "+", high word: attaches to the part before it
constexpr FlagWord FlagX = 0x4000;       // kept through every join
constexpr FlagWord FlagMarked = 0x8000;  // "=", low word: counts only for a word verified as written

struct AnalysisEntry {
  uint32_t code;  // high flag word in bits 16-31, low flag word in bits 0-15
  int32_t penaltyA;
  int32_t penaltyB;

  constexpr FlagWord High() const { return static_cast<FlagWord>(code >> 16); }
  constexpr FlagWord Low() const { return static_cast<FlagWord>(code); }
  constexpr bool IsOrEntry() const { return (code & FlagCategoryMask) == CategoryOrEntry; }
  // An OrEntry's links: the entry to take, and the entry to go on with.
  constexpr uint32_t OrTake() const { return code >> 3 & 0x3FFF; }
  constexpr uint32_t OrNext() const { return code >> 17 & 0x3FFF; }

  constexpr bool operator==(const AnalysisEntry&) const = default;
};

constexpr uint32_t PackFlagWords(FlagWord high, FlagWord low) { return static_cast<uint32_t>(high) << 16 | low; }
constexpr uint32_t PackOrEntry(uint32_t take, uint32_t next) {
  return (next & 0x3FFF) << 17 | (take & 0x3FFF) << 3 | CategoryOrEntry;
}
