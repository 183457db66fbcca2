// The walker record of every walk over a word trie: the call's context,
// the trie and its flag table, and the cursor of the text a walk spells.
// Built on the caller's stack for one walk; it owns nothing.
#pragma once

#include <cstdint>

#include "engine/CheckContext.h"
#include "engine/FlagTable.h"
#include "engine/TrieNode.h"
#include "engine/WordTrie.h"

// Marks of a match result: the word's hyphenation point was passed over,
// or a real hyphen of the stored form was.
constexpr uint32_t MatchMarkWordHyphen = 2;
constexpr uint32_t MatchMarkStoredHyphen = 4;
constexpr uint32_t MatchMarks = MatchMarkWordHyphen | MatchMarkStoredHyphen;

constexpr bool IsPlainMatch(uint32_t r) { return r != 0 && (r & MatchMarks) == 0; }

struct TrieSearch {
  TrieSearch(CheckContext& context, const WordTrie& trie, const FlagTable& flagTable)
      : context(&context), trie(&trie), flagTable(&flagTable), root(trie.Root()) {}

  // Verification: 0, or the compound callback's result where the word
  // ended, with the marks of the hyphens passed over.
  uint32_t MatchWord(const char16_t* word);
  uint32_t MatchChildren(uint32_t node, const char16_t* rest);
  // Case- and hyphen-tolerant lookup that spells the stored form at
  // output, which must lie before the context's formEnd. Nonzero when found.
  uint32_t LookupForm(const char16_t* word, char16_t* output);
  uint32_t LookupFormBelow(uint32_t node, const char16_t* rest);

  CheckContext* context;
  const WordTrie* trie;
  const FlagTable* flagTable;
  uint32_t root;
  char16_t* output = nullptr;

 private:
  const TrieNode& Node(uint32_t index) const { return trie->Node(index); }
  // A stored word ends at the node: its first child is a terminal.
  bool EndsWord(const TrieNode& node) const { return node.firstChild != noNode && Node(node.firstChild).IsTerminal(); }
  // The child of node with that code, or noNode.
  uint32_t FindChild(uint32_t node, char16_t code) const;
  // Room for one more unit and the terminating zero behind it.
  bool HasRoom() const { return output + 1 < context->formEnd; }
  uint32_t LookupThrough(uint32_t child, const char16_t* rest);
};
