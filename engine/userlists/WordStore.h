// A word trie that holds one word at a time, so that the searches over a
// lexicon's trie can run over the words of a user list one by one. Its pool
// is one chain: the root ('+'), the word's units, and a terminal of value
// 0 in the last node, whose analysis is the flag table's default entry.
//
// A store is written by every word it takes, so one store serves one
// suggestion run at a time: each run makes its own (with a flag table of
// its own), and a list keeps none between runs.
#pragma once

#include <cstdint>

#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/WordTrie.h"

constexpr uint32_t wordStoreCapacity = 15;

class WordStore : public WordTrie {
 public:
  // Reserves the pool and makes it the chain, and makes the default
  // analysis the flag table's only entry. Without memory the store has no
  // pool (StoreWord then tries again) or the table no entry.
  WordStore(FlagTable& flagTable, uint32_t capacity);
};
