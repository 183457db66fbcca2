// The walker record that the suggestion and anagram searches over a word
// trie share: the suggester that takes what they find, the trie and its
// flag table, and the cursors of the word and of the candidate it spells.
// Built on the caller's stack for one walk; it owns nothing.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/suggestions/CandidateSink.h"

struct SuggestSearch {
  SuggestSearch(CandidateSink& suggester, const WordTrie& trie, const FlagTable& flagTable)
      : suggester(&suggester), context(&suggester.context), trie(&trie), flagTable(&flagTable), root(trie.Root()) {}

  CandidateSink* suggester;
  CheckContext* context;
  const WordTrie* trie;
  const FlagTable* flagTable;
  uint32_t root;
  char16_t* output = nullptr;
  // The rest of the word still to be matched.
  const char16_t* input = nullptr;

 protected:
  // Room to write count more units and a zero behind them.
  bool Fits(size_t count) const { return output + count < candidateEnd; }
  const TrieNode& Node(uint32_t index) const { return trie->Node(index); }

  // The end of the buffer the walk spells into.
  const char16_t* candidateEnd = nullptr;
};
