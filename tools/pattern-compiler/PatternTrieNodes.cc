/*
 * Adds nodes along the letters' path; a new child takes index children.size(), the slot its map
 * fills next.
 */
#include "tools/pattern-compiler/PatternTrieNodes.h"

size_t PatternTrieNodes::Add(std::string_view letters) {
  size_t node = 0;
  for (const char c : letters) {
    const auto [it, added] = children[node].try_emplace(static_cast<uint8_t>(c), children.size());
    node = it->second;
    if (added) children.emplace_back();
  }
  return node;
}
