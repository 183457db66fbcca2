// Results of verifying a word over a call's lexicons.
#pragma once

#include <cstdint>

constexpr int32_t VerifyAccepted = 0;
constexpr int32_t VerifyReplaceFinal = 2;
constexpr int32_t VerifyReplaceOffer = 3;
constexpr int32_t VerifyHyphenMismatch = 4;
constexpr int32_t VerifyNotFound = -1;
constexpr int32_t VerifyExcluded = -2;
constexpr int32_t VerifyCompoundAbort = -3;

// Copies src without its hyphenation points and junction units; real
// hyphens ("--") stay.
void StripHyphenationPoints(char16_t* dst, const char16_t* src);
