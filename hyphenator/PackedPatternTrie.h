// The pattern trie's child lists packed into one array (a double array):
// each list has a base of its own, and the child with letter c of a node
// whose list starts at base b lies in slot b + c, where it carries c, so a
// slot that holds another list's child, or none, tells the letter apart.
// A walk then finds each child in one read instead of a scan of its list.
// Nodes that share a list (a file may link one list start from many
// places) share its base.
#pragma once

#include <cstdint>
#include <vector>

#include "hyphenator/PatternFile.h"

class PackedPatternTrie {
 public:
  struct Slot {
    uint32_t childBase;  // the base of the child's own list, 0 when it has none
    uint16_t op;         // the child's op
    uint16_t letter;     // the child's letter; emptySlot where there is no child
  };

  // Packs the trie's lists: false (and nothing packed) when they would take
  // more room than a tree of the file's nodes, as lists that share their
  // tails may, or when a list does not ascend.
  bool Pack(const PatternTrie& trie);
  void Clear();

  // The walk's position is the base of the list it looks in next; base 0
  // holds no child, so a walk that reached a leaf, or a trie without
  // nodes, matches no further letter.
  uint32_t RootBase() const { return rootBase; }
  // The child of the list at base with the letter, or null. Letters of a
  // prepared word are never 0.
  const Slot* Child(uint32_t base, uint8_t letter) const {
    const Slot& slot = slots[base + letter];
    return slot.letter == letter ? &slot : nullptr;
  }

 private:
  static constexpr uint16_t emptySlot = 0xFFFF;

  uint32_t rootBase = 0;
  std::vector<Slot> slots = std::vector<Slot>(256, Slot{0, 0, emptySlot});
};
