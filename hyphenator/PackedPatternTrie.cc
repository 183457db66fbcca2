#include "hyphenator/PackedPatternTrie.h"

#include <algorithm>
#include <new>

namespace {

// A tree has one list entry a node; a file whose lists share their tails
// may ask for far more, and is then walked by its sibling links. The gaps
// the packing leaves may double the room.
constexpr size_t entryLimit = 2 * patternNodeCapacity;
constexpr size_t slotLimit = 2 * entryLimit;
// Slots tried in the gaps before a list goes past the last used slot,
// which bounds the packing's time whatever the file.
constexpr size_t scanLimit = 4096;

}  // namespace

void PackedPatternTrie::Clear() {
  rootBase = 0;
  slots.assign(256, Slot{0, 0, emptySlot});
}

bool PackedPatternTrie::Pack(const PatternTrie& trie) {
  Clear();
  const size_t nodeCount = trie.NodeCount();
  try {
    // The base of each list by the node it starts at; 0: not placed yet.
    std::vector<uint32_t> baseOf(nodeCount, 0);
    std::vector<uint16_t> placed;
    // Slots and bases taken; distinct lists need distinct bases, else a
    // letter one of them lacks would find the other's child.
    std::vector<uint8_t> used(512, 0), baseTaken(512, 0);
    size_t entries = 0;
    size_t firstFree = 1;
    size_t highWater = 1;  // past the last used slot
    uint8_t letters[256];
    for (size_t node = 0; node < nodeCount; ++node) {
      const uint16_t first = trie.Node(static_cast<uint16_t>(node)).firstChild;
      if (first == 0 || baseOf[first] != 0) continue;
      // Siblings ascend strictly, as the file reader takes them: a list
      // holds at most 256, and its first and last letters bound its slots.
      size_t count = 0;
      for (uint16_t child = first; child != 0; child = trie.Node(child).nextSibling) {
        const uint8_t letter = trie.Node(child).nodeChar;
        if (count > 0 && letter <= letters[count - 1]) return false;
        letters[count++] = letter;
      }
      entries += count;
      if (entries > entryLimit) return false;
      const auto fits = [&](size_t base) {
        if (baseTaken[base] != 0) return false;
        for (size_t i = 1; i < count; ++i)
          if (used[base + letters[i]] != 0) return false;
        return true;
      };
      // The first letter's slot runs over the free slots from firstFree on.
      // Every slot from highWater on is free and no base lies there, so the
      // search ends at highWater + letters[0] at the latest, within the
      // slots kept below.
      size_t slot = std::max<size_t>(firstFree, letters[0] + 1);
      size_t scanned = 0, full = 0;
      for (;; ++slot) {
        if (++scanned == scanLimit) slot = std::max(slot, highWater + letters[0]);
        if (used[slot] != 0) {
          ++full;
          continue;
        }
        if (fits(slot - letters[0])) break;
      }
      // Slots passed over that are nearly all taken are not searched again.
      if (full * 20 >= scanned * 19) firstFree = slot;
      const size_t base = slot - letters[0];
      highWater = std::max(highWater, base + letters[count - 1] + 1);
      if (highWater > slotLimit) return false;
      if (used.size() < highWater + 256) {
        used.resize(highWater + 256, 0);
        baseTaken.resize(highWater + 256, 0);
      }
      baseTaken[base] = 1;
      for (size_t i = 0; i < count; ++i) used[base + letters[i]] = 1;
      while (used[firstFree] != 0) ++firstFree;
      baseOf[first] = static_cast<uint32_t>(base);
      placed.push_back(first);
    }
    std::vector<Slot> packed(highWater + 256, Slot{0, 0, emptySlot});
    for (const uint16_t first : placed) {
      const uint32_t base = baseOf[first];
      for (uint16_t child = first; child != 0; child = trie.Node(child).nextSibling) {
        const PatternNode& here = trie.Node(child);
        packed[base + here.nodeChar] = Slot{here.firstChild == 0 ? 0 : baseOf[here.firstChild], here.nodeOp, here.nodeChar};
      }
    }
    slots.swap(packed);
    rootBase = baseOf[trie.Node(0).firstChild];
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
}
