// The nodes of a pattern trie as letter sequences are added to it: one for
// each distinct beginning, below the root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class PatternTrieNodes {
 public:
  PatternTrieNodes() : children(1) {}

  // The node of the sequence's last letter, made with every beginning of it
  // that is new.
  size_t Add(std::string_view letters);
  // Nodes besides the root.
  size_t Count() const { return children.size() - 1; }
  // A node's children by letter, ascending.
  const std::map<uint8_t, size_t>& Children(size_t node) const { return children[node]; }

 private:
  std::vector<std::map<uint8_t, size_t>> children;
};
