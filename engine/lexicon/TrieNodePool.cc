/*
 * Allocates, zeroes, frees and swaps the pool's one node array, which carries siblingScanPadding
 * zeroed nodes past its capacity.
 */
#include "engine/lexicon/TrieNodePool.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/lexicon/SiblingScan.h"

bool TrieNodePool::Reserve(uint32_t n) {
  if (!ReserveUnset(n)) return false;
  std::fill_n(nodes, n, TrieNode{});
  return true;
}

bool TrieNodePool::ReserveUnset(uint32_t n) {
  // Freed first, so a failed reserve leaves no array and a capacity of zero.
  Free();
  if (n == 0 || n > trieNodeLimit) return false;
  nodes = new (std::nothrow) TrieNode[n + siblingScanPadding];
  if (nodes == nullptr) return false;
  // Only the padding is zeroed here; Reserve zeroes the n nodes themselves.
  std::fill_n(nodes + n, siblingScanPadding, TrieNode{});
  capacity = n;
  return true;
}

void TrieNodePool::ClearUnused() {
  if (nodes != nullptr) std::fill(nodes + nextFree, nodes + capacity, TrieNode{});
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
