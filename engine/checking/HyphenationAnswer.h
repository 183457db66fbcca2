// What dictionary hyphenation answers the hyphenator: the word's stored form
// is in the caller's buffer, or no open lexicon gives it (the caller then
// hyphenates by its patterns), or the call fails. A word not found is no
// failure, so it has no result code of its own.
#pragma once

#include "include/ProofingInterface.h"

struct HyphenationAnswer {
  static HyphenationAnswer Found() { return {ResultOk, true}; }
  static HyphenationAnswer NotFound() { return {ResultOk, false}; }
  static HyphenationAnswer Failed(ResultCode failure) { return {failure, false}; }

  // ResultOk, or the failure that ends the caller's call.
  ResultCode result;
  bool found;
};
