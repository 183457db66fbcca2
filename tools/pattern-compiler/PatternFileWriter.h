// The bytes of a pattern file: the header (magic and version
// little-endian, then the marker), the name, the hook selector, the letter
// classes, the 512 ops as three arrays (links big-endian), the node
// records from their fixed offset and the closing marker.
#pragma once

#include "tools/pattern-compiler/PatternSource.h"
#include "tools/pattern-compiler/PatternTrieImage.h"

// The trie must fit the file: at most 512 ops, op 0 included.
Bytes WritePatternFile(const PatternSource& source, const PatternTrieImage& trie);
