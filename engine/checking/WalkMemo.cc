/*
 * Keeps answers under nonzero keys: the first sixteen go to slots in the record, searched in turn,
 * and later ones go to a heap table probed linearly from a mixed hash. Keep holds that table to at
 * most half full, doubling it and re-putting each entry first.
 */
#include "engine/checking/WalkMemo.h"

#include <new>

namespace {

// Mixes the node, held in the high bits, into the low bits that the mask keeps.
size_t Spread(uint64_t key) {
  key ^= key >> 29;
  key *= 0xBF58476D1CE4E5B9u;
  key ^= key >> 32;
  return static_cast<size_t>(key);
}

}  // namespace

bool WalkMemo::Find(uint64_t key, uint32_t& answer) const {
  for (size_t i = 0; i < nearCount; ++i) {
    if (near[i].key == key) {
      answer = near[i].answer;
      return true;
    }
  }
  if (table == nullptr) return false;
  for (size_t i = Spread(key) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
    if (table[i].key == key) {
      answer = table[i].answer;
      return true;
    }
    // A free slot ends the probe, and the half-full rule leaves one to find.
    if (table[i].key == 0) return false;
  }
}

void WalkMemo::Put(Slot* slots, size_t slotCount, uint64_t key, uint32_t answer) {
  size_t i = Spread(key) & (slotCount - 1);
  while (slots[i].key != 0 && slots[i].key != key) i = (i + 1) & (slotCount - 1);
  slots[i] = {key, answer};
}

bool WalkMemo::Grow() {
  // Capacities stay powers of two, so masking with capacity - 1 wraps an index.
  const size_t grown = capacity == 0 ? 256 : capacity * 2;
  Slot* slots = new (std::nothrow) Slot[grown]();
  if (slots == nullptr) return false;
  for (size_t i = 0; i < capacity; ++i)
    if (table[i].key != 0) Put(slots, grown, table[i].key, table[i].answer);
  delete[] table;
  table = slots;
  capacity = grown;
  return true;
}

void WalkMemo::Keep(uint64_t key, uint32_t answer) {
  if (nearCount < inPlace) {
    near[nearCount++] = {key, answer};
    return;
  }
  // At most half full, so that a search always ends at a free slot.
  if ((count + 1) * 2 > capacity && !Grow()) return;
  Put(table, capacity, key, answer);
  ++count;
}
