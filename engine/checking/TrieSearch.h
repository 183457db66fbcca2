// The walker record of the walks of verification over a word trie: the
// call's context, the trie and its flag table, and the cursor of the stored
// form that the tolerant walk spells. Built on the caller's stack for one
// walk; it owns nothing.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/checking/WalkMemo.h"
#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/WordTrie.h"

// Marks of a match result: the word's hyphenation point was passed over,
// or a real hyphen of the stored form was.
constexpr uint32_t MatchMarkWordHyphen = 2;
constexpr uint32_t MatchMarkStoredHyphen = 4;
constexpr uint32_t MatchMarks = MatchMarkWordHyphen | MatchMarkStoredHyphen;

constexpr bool IsPlainMatch(uint32_t r) { return r != 0 && (r & MatchMarks) == 0; }

struct TrieSearch {
  TrieSearch(CheckContext& context, const WordTrie& trie, const FlagTable& flagTable)
      : context(&context), trie(&trie), flagTable(&flagTable), root(trie.Root()) {}
  TrieSearch(CheckContext& context, const MainLexicon& lexicon)
      : TrieSearch(context, lexicon.Trie(), lexicon.Flags()) {}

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
  // The walk's state: a node, the place in the word and, for the tolerant
  // walk, the place in the form it spells. A state's answer depends on
  // nothing else while the walk runs (the callbacks put back what they
  // change), so a state met again is answered from memo.
  uint64_t StateKey(uint32_t node, const char16_t* rest) const {
    return (uint64_t{node} << 32 | static_cast<uint64_t>(rest - wordStart) << 16 |
            static_cast<uint64_t>(output == nullptr ? 0 : output - outputStart)) +
           1;
  }
  uint32_t MatchBelow(uint32_t node, const char16_t* rest);
  uint32_t MatchDown(uint32_t node, const char16_t* rest);
  uint32_t LookupBelow(uint32_t node, const char16_t* rest);

  const char16_t* wordStart = nullptr;
  char16_t* outputStart = nullptr;
  // Until the walk first meets a hyphen it follows a single path, and no
  // state is met twice; from then on the answers are kept.
  bool branched = false;
  WalkMemo memo;

  const TrieNode& Node(uint32_t index) const { return trie->Node(index); }
  // A stored word ends at the node: its first child is a terminal.
  bool EndsWord(const TrieNode& node) const { return node.firstChild != noNode && Node(node.firstChild).IsTerminal(); }
  // Whether the list from child on holds a stored hyphen.
  bool HasStoredHyphen(uint32_t child) const;
  // Room for one more unit and the terminating zero behind it.
  bool HasRoom() const { return output + 1 < context->formEnd; }
  uint32_t LookupThrough(uint32_t child, const char16_t* rest);
  uint32_t LookupDown(uint32_t node, const char16_t* rest);
  // The ways of the unit at rest (not the word's end) where the walk is not
  // on its usual step: true when it goes on at node and rest, else false
  // with the answer.
  bool LookupWays(uint32_t& node, const char16_t*& rest, uint32_t& answer);
};
