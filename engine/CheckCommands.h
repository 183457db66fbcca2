// The commands of a check call, the state bits of its input and the
// statuses it reports in its output.
#pragma once

#include <cstdint>

constexpr uint32_t CommandVerify = 2;
constexpr uint32_t CommandSuggest = 3;
constexpr uint32_t CommandEndSuggest = 4;
constexpr uint32_t CommandAnagrams = 7;
constexpr uint32_t CommandVerifyExtended = 10;

// Keep the sentence state and the previous word of the last call.
constexpr uint32_t StateContinue = 0x1;
// Accepted and without effect, but not together with StateContinue.
constexpr uint32_t StateKeep = 0x2;
// Every word counts as found.
constexpr uint32_t StateNoVerify = 0x4;
constexpr uint32_t StateKnownBits = 0x7;

constexpr uint32_t StatusOk = 0;
constexpr uint32_t StatusUnknownWord = 1;
constexpr uint32_t StatusReplaceFinal = 2;
constexpr uint32_t StatusReplaceOffer = 3;
constexpr uint32_t StatusOkWithPeriod = 6;
constexpr uint32_t StatusNoMoreSuggestions = 8;
constexpr uint32_t StatusOutputFull = 9;
constexpr uint32_t StatusRepeatedWord = 11;
