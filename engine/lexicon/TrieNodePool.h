// The node storage of a word trie: one array, handed out in index order and
// only ever freed or replaced whole, so links stay valid while it lives.
// Zeroed nodes beyond its capacity let a sibling scan read ahead.
#pragma once

#include <cstdint>

#include "engine/lexicon/TrieNode.h"

class TrieNodePool {
 public:
  TrieNodePool() = default;
  ~TrieNodePool() { Free(); }
  TrieNodePool(const TrieNodePool&) = delete;
  TrieNodePool& operator=(const TrieNodePool&) = delete;

  // Replaces the array by one of n zeroed nodes, none handed out; false
  // (and no array) when n is 0, above trieNodeLimit or not to be had.
  bool Reserve(uint32_t n);
  // The same without zeroing, for a loader that writes every node it takes
  // before anything reads it: a large pool's pages are then touched once.
  bool ReserveUnset(uint32_t n);
  void Free();
  // Zeroes the nodes not handed out, as Reserve leaves them.
  void ClearUnused();
  void Swap(TrieNodePool& other) noexcept;

  // The index of the next node, or noNode when the pool is full.
  uint32_t Take() { return nextFree < capacity ? nextFree++ : noNode; }
  void SetNextFree(uint32_t index) { nextFree = index <= capacity ? index : capacity; }

  TrieNode& operator[](uint32_t index) { return nodes[index]; }
  const TrieNode& operator[](uint32_t index) const { return nodes[index]; }
  const TrieNode* Data() const { return nodes; }
  bool Contains(uint32_t index) const { return index < nextFree; }
  uint32_t NextFree() const { return nextFree; }
  uint32_t Capacity() const { return capacity; }

 private:
  TrieNode* nodes = nullptr;
  uint32_t nextFree = 0;
  uint32_t capacity = 0;
};
