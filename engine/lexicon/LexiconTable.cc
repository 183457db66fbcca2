/*
 * Each slot owns its lexicon through a unique pointer, and size mirrors the vector's length;
 * Register reuses an empty slot from 1 up before appending.
 */
#include "engine/lexicon/LexiconTable.h"

#include <exception>

LexiconTable::LexiconTable() {
  // No built-in list is remembered yet.
  for (auto& id : builtinListId) id.store(-1);
}

ResultCode LexiconTable::Create() {
  try {
    slots.resize(3);
  } catch (const std::exception&) {
    return ResultOutOfMemory;
  }
  size = 3;
  return ResultOk;
}

void LexiconTable::Free() {
  std::vector<std::unique_ptr<Lexicon>>().swap(slots);
  size = 0;
}

Lexicon* LexiconTable::At(int64_t handle) const {
  if (handle < 0 || handle >= size) return nullptr;
  return slots[handle].get();
}

int64_t LexiconTable::Register(Lexicon* lexicon) {
  // One past the end, so not below Size(): with size 3, a failure returns 4.
  const int64_t failed = static_cast<int64_t>(size) + 1;
  // Without a table there is no slot to hand out, not even slot 0.
  if (size == 0) return failed;
  for (int32_t slot = 1; slot < size; ++slot) {
    if (!slots[slot]) {
      slots[slot].reset(lexicon);
      return slot;
    }
  }
  try {
    slots.emplace_back(lexicon);
  } catch (const std::exception&) {
    return failed;
  }
  // The appended slot's index is the old size, and size then follows the vector's growth.
  return size++;
}

void LexiconTable::ReleaseSlot(int32_t handle) {
  if (handle >= 0 && handle < size) slots[handle].reset();
}

void LexiconTable::ForgetHandle(int64_t handle) {
  for (auto& id : builtinListId) {
    int64_t expected = handle;
    // Only an id that still names this handle is reset; one stored meanwhile for another handle is
    // kept.
    id.compare_exchange_strong(expected, -1);
  }
  int64_t expected = handle;
  exclusionListId.compare_exchange_strong(expected, -1);
}
