// How a word is capitalised, and re-casing a word to match.
#pragma once

#include <cstdint>

constexpr uint16_t CaseCodePlain = 0;
constexpr uint16_t CaseCodeCapitalised = 1;
constexpr uint16_t CaseCodeAllCaps = 255;
constexpr uint16_t CaseCodeInnerCaps = 0xA00;

// From the word's first unit, the class bits that its word copy reported
// and whether it stands at a sentence start.
uint16_t ComputeCaseCode(const char16_t* word, uint32_t flags, int16_t sentenceState);
void ApplyCaseCode(uint16_t code, char16_t* word);
// 0 when the words are equal ignoring case.
int WideCompareNoCase(const char16_t* a, const char16_t* b);
