// Patterns in the letters of the trie: each letter as the word preparation
// stores it under its class, so that a pattern holds the bytes that a
// prepared word will hold, and '.' at a word edge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pattern-compiler/PatternSource.h"

struct TriePattern {
  std::string letters;          // the bytes of the trie path, edges included
  std::vector<uint8_t> digits;  // letters.size() + 1 boundary values, the edges' outer ones 0
  std::string_view text;        // as written
  uint32_t line = 0;
};

// One per letter sequence: a sequence written twice with the same digits
// is kept once. Adds a fault, and leaves the pattern out, for a letter
// that its class makes a separator or a letter that stops the preparation,
// and for a sequence written twice with other digits.
std::vector<TriePattern> ToTriePatterns(const PatternSource& source, SourceFaults& faults);
