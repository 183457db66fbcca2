// What a word trie holds, read by walking it as a tree from the root: every
// path to a terminal node is a word, with the terminal's value. Shared
// tails count once per path that reaches them, as the searches see them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/lexicon/WordTrie.h"

namespace trieWords {

using WordValues = std::multimap<std::u16string, uint16_t>;

inline void CollectBelow(const WordTrie& trie, uint32_t first, std::u16string& path, WordValues& out) {
  for (uint32_t n = first; n != noNode; n = trie.Node(n).nextSibling) {
    const TrieNode& node = trie.Node(n);
    if (node.IsTerminal()) {
      out.emplace(path, node.Value());
      continue;
    }
    path.push_back(static_cast<char16_t>(node.code));
    CollectBelow(trie, node.firstChild, path, out);
    path.pop_back();
  }
}

// An empty trie holds nothing: its root's value is never taken for a link.
inline WordValues Collect(const WordTrie& trie) {
  WordValues out;
  if (trie.IsEmpty()) return out;
  std::u16string path;
  CollectBelow(trie, trie.Node(trie.Root()).firstChild, path, out);
  return out;
}

}  // namespace trieWords
