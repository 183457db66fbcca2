/*
 * Frees the lexicon's path string with std::free when the lexicon is destroyed.
 */
#include "engine/Lexicon.h"

#include <cstdlib>

Lexicon::~Lexicon() { std::free(path); }
