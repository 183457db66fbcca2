// The hyphenator matches a word from one start position after the other,
// and stops once a walk has matched the word's end: a pattern that ends
// with '.' hides every pattern that would begin at a later letter. Such a
// pattern therefore takes on the digits of every pattern found inside it
// further right, which then apply with it; the word receives the values
// that all its patterns give it.
#pragma once

#include <vector>

#include "tools/pattern-compiler/TriePatterns.h"

// The patterns' letter sequences are distinct.
void FoldIntoEndPatterns(std::vector<TriePattern>& patterns);
