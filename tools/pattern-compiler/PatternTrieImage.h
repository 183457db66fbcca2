// The trie of the patterns as the pattern file holds it: the node records
// of the root's children, nested (a node's record holds its first child's
// record, then its next sibling's), siblings in ascending order of their
// letters, each pattern's op chain on the node of its last letter.
#pragma once

#include <cstdint>
#include <vector>

#include "hyphenator/PatternFile.h"
#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/pattern-compiler/TriePatterns.h"

struct PatternTrieImage {
  Bytes records;
  std::vector<PatternOp> ops;  // op 0, no op, first
  size_t nodeCount = 0;        // nodes besides the root
};

// Makes no test of the file's limits: the counts tell whether it fits.
PatternTrieImage BuildPatternTrie(const std::vector<TriePattern>& patterns);
