// The answers of the states of one trie walk that are already known. A
// walk that passes over hyphens (the word's, or stored ones) can reach one
// state, a node at a place in the word, along many paths, and each would
// walk everything below that state again: the cost would grow with the
// number of paths, exponentially in the hyphens. Kept answers make it grow
// with the number of states.
//
// A few states are held in the record itself; more go to a table on the
// heap that grows by doubling. Without memory the table stops growing, and
// states it cannot hold are walked again, which costs time, not answers.
#pragma once

#include <cstddef>
#include <cstdint>

class WalkMemo {
 public:
  WalkMemo() = default;
  // Inline: most walks never branch, and have no table to free.
  ~WalkMemo() {
    if (table != nullptr) delete[] table;
  }
  WalkMemo(const WalkMemo&) = delete;
  WalkMemo& operator=(const WalkMemo&) = delete;

  // Keys are nonzero.
  bool Find(uint64_t key, uint32_t& answer) const;
  void Keep(uint64_t key, uint32_t answer);

 private:
  struct Slot {
    uint64_t key;
    uint32_t answer;
  };
  static constexpr size_t inPlace = 16;

  bool Grow();
  void Put(Slot* slots, size_t capacity, uint64_t key, uint32_t answer);

  Slot near[inPlace];
  size_t nearCount = 0;
  Slot* table = nullptr;  // open addressing, key 0 marks a free slot
  size_t capacity = 0;
  size_t count = 0;
};
