// Patterns in the letters of the trie: each letter as the word preparation
// stores it under its class, so that a pattern holds the bytes that a
// prepared word will hold, and '.' at a word edge.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/pattern-compiler/PatternSource.h"
#include "tools/pattern-compiler/PatternTrieNodes.h"

struct TriePattern {
  std::string letters;          // the bytes of the trie path, edges included
  std::vector<uint8_t> digits;  // letters.size() + 1 boundary values, the edges' outer ones 0
  std::string_view text;        // as written
  uint32_t line = 0;
};

// The patterns of a source, one per letter sequence, taken one at a time
// under the source's final letter classes, with the trie nodes they need so
// far: the memory they take grows with those nodes, not with the source.
class TriePatternSet {
 public:
  TriePatternSet(const std::array<uint8_t, 256>& letterClasses, const std::string& sourceName)
      : letterClasses(letterClasses), faults(sourceName) {}

  // A sequence written twice with the same digits is kept once. Adds a
  // fault, and leaves the pattern out, for a letter that its class makes a
  // separator or a letter that stops the preparation, and for a sequence
  // written twice with other digits.
  void Add(const SourcePattern& written);

  // Nodes besides the root.
  size_t NodeCount() const { return nodes.Count(); }
  std::vector<TriePattern>& Patterns() { return patterns; }
  const SourceFaults& Faults() const { return faults; }

 private:
  const std::array<uint8_t, 256>& letterClasses;
  SourceFaults faults;
  std::vector<TriePattern> patterns;
  std::unordered_map<std::string, size_t> seen;
  PatternTrieNodes nodes;
};
