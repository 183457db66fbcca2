// The word-store form of a trie: one chain from the root to a terminal,
// rewritten for every word it takes.
#include "engine/lexicon/WordTrie.h"

namespace {

// Room a store keeps beyond its word, and what it grows by.
constexpr uint32_t spareNodes = 11;
constexpr uint32_t growthNodes = 16;

}  // namespace

void WordTrie::ResetChain() {
  const uint32_t capacity = pool.Capacity();
  if (capacity == 0) return;
  // The root first: in a pool of one node the terminal takes its place.
  pool[0].code = u'+';
  for (uint32_t i = 0; i + 1 < capacity; ++i) {
    pool[i].firstChild = i + 1;
    pool[i].nextSibling = noNode;
  }
  TrieNode& terminal = pool[capacity - 1];
  terminal.code = 0;
  terminal.firstChild = 0;
  terminal.nextSibling = noNode;
  pool.SetNextFree(capacity);
  root = 0;
}

uint32_t WordTrie::StoreWord(const char16_t* word, uint32_t length) {
  if (length > trieNodeLimit - growthNodes) return 0;
  if (length + spareNodes >= pool.Capacity()) {
    Reserve(length + growthNodes);
    ResetChain();
    if (pool.Capacity() < length + 2) return 0;
  }
  const uint32_t last = pool.Capacity() - 1;
  pool[last].code = 0;
  pool[last].firstChild = 0;
  for (uint32_t i = 0; i < length; ++i) pool[last - length + i].code = word[i];
  pool[root].firstChild = last - length;
  return length + 1;
}
