/*
 * Holds one value-initialised node array; Reserve replaces it and Free empties it and resets the
 * counters.
 */
#include "engine/TrieNodePool.h"

#include <new>

bool TrieNodePool::Reserve(uint32_t n) {
  Free();
  // Free has already run, so a refused size leaves the pool empty.
  if (n == 0 || n > trieNodeLimit) return false;
  nodes = new (std::nothrow) TrieNode[n]();
  if (nodes == nullptr) return false;
  capacity = n;
  return true;
}

void TrieNodePool::Free() {
  delete[] nodes;
  nodes = nullptr;
  nextFree = 0;
  capacity = 0;
}
