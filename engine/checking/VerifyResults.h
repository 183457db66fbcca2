// Results of verifying a word over a call's lexicons.
#pragma once

#include <cstdint>

// 0 to 4 are a word's verdict; a check reports the first four as they are
// (they are its statuses) and 4 as unknown. The negative ones are what one
// lexicon answers, which the search over the call list weighs.
enum VerifyResult : int32_t {
  VerifyAccepted = 0,
  VerifyUnknown = 1,
  VerifyReplaceFinal = 2,
  VerifyReplaceOffer = 3,
  // Known only with other hyphens.
  VerifyHyphenMismatch = 4,
  VerifyNotFound = -1,
  VerifyExcluded = -2,
  VerifyCompoundAbort = -3,
};
