// One node of a word trie: a UTF-16 code unit and two links, packed into
// eight bytes. Links are indexes into the trie's node array.
#pragma once

#include <cstdint>

// The link to no node. Node indexes stay below it, as the 24-bit node
// count of a lexicon file does.
constexpr uint32_t noNode = 0xFFFFFF;
constexpr uint32_t trieNodeLimit = noNode;

// Nodes on the longest path a loaded trie may hold, root and terminal
// included; real words are far shorter.
constexpr uint32_t maxTrieDepth = 256;

struct TrieNode {
  uint64_t code : 16;         // 0 marks a terminal node
  uint64_t firstChild : 24;   // first node of the child list; a terminal's value
  uint64_t nextSibling : 24;  // next node of the same list

  bool IsTerminal() const { return code == 0; }
  // A terminal's reference into the lexicon's flag table.
  uint16_t Value() const { return static_cast<uint16_t>(firstChild); }
};
static_assert(sizeof(TrieNode) == 8);
