/*
 * Frees the owned path; freeing a null path does nothing.
 */
#include "engine/lexicon/Lexicon.h"

#include <cstdlib>

Lexicon::~Lexicon() { std::free(path); }
