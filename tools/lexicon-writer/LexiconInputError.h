// Input that cannot be written into a main lexicon file. The message names
// the fault in the terms of the lexicon source, so a caller can show it
// as it is, after the place it came from.
#pragma once

#include <stdexcept>

struct LexiconInputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
