#include "engine/lexicon/TrieNodePool.h"

#include <new>
#include <utility>

bool TrieNodePool::Reserve(uint32_t n) {
  Free();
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

void TrieNodePool::Swap(TrieNodePool& other) noexcept {
  std::swap(nodes, other.nodes);
  std::swap(nextFree, other.nextFree);
  std::swap(capacity, other.capacity);
}
