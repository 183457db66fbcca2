// How a word is capitalised, and re-casing a word to match.
#pragma once

#include <cstdint>

using CaseCode = uint16_t;

constexpr CaseCode CaseCodePlain = 0;
constexpr CaseCode CaseCodeCapitalised = 1;
constexpr CaseCode CaseCodeAllCaps = 255;
// With an upper-case letter after the first; alone, or beside CaseCodeCapitalised.
constexpr CaseCode CaseCodeInnerCaps = 0xA00;

// Words of the code start with a capital: capitalised ones (inner capitals
// or not) and those in capitals.
constexpr bool HasCapitalFirst(CaseCode code) { return (code & CaseCodeCapitalised) != 0; }

// From the word's first unit, the class bits that its word copy reported
// and whether it stands at a sentence start.
CaseCode ComputeCaseCode(const char16_t* word, uint32_t flags, int16_t sentenceState);
void ApplyCaseCode(CaseCode code, char16_t* word);
// 0 when the words are equal ignoring case.
int WideCompareNoCase(const char16_t* a, const char16_t* b);
