/*
 * Derives a word's case code from its first unit, class bits and sentence state, re-cases a word
 * to a code, and compares words ignoring case.
 */
#include "engine/text/CaseCode.h"

#include "engine/text/CharClassTable.h"

CaseCode ComputeCaseCode(const char16_t* word, uint32_t flags, int16_t sentenceState) {
  const bool upperFirst = IsUpperCase(word[0]) != 0;
  const bool hasUpper = (flags & ClassUpper) != 0;
  const bool hasLower = (flags & ClassLower) != 0;
  // At a sentence start a lower-case first letter is as good as a capital.
  if (upperFirst || sentenceState != 0) {
    if (!hasLower) return CaseCodeAllCaps;
    // Example: "aBc" at a sentence start has a lower first letter plus an inner capital, so it
    // gives CaseCodeInnerCaps | CaseCodeCapitalised.
    return !upperFirst && hasUpper ? CaseCodeInnerCaps | CaseCodeCapitalised : CaseCodeCapitalised;
  }
  return hasUpper ? CaseCodeInnerCaps : CaseCodePlain;
}

void ApplyCaseCode(CaseCode code, char16_t* word) {
  if (code == CaseCodeAllCaps) {
    for (; *word != 0; ++word) *word = ToUpperCase(*word);
  } else if (HasCapitalFirst(code)) {
    word[0] = ToUpperCase(word[0]);
  }
}

int WideCompareNoCase(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    // The result is the difference of the raw units, so its sign follows unit order, not
    // case-folded order.
    if (ToUpperCase(*a) != ToUpperCase(*b)) return static_cast<int>(*a) - static_cast<int>(*b);
    if (*a == 0) return 0;
  }
}
