// The lexicons an engine has open: a table whose index is the lexicon
// handle (slot 0 never holds one), and the handles the engine remembers, of
// its built-in user lists and of its exclusion list. A remembered handle is
// -1 or names an occupied slot that holds that very list.
//
// The engine's lock guards the table: its owner changes it under the
// exclusive hold and reads it under either. The remembered handles are
// also read without the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "include/SpellerInterface.h"
#include "engine/lexicon/Lexicon.h"

// The built-in user lists, by type (BuiltinTypeCount of the public header):
// 0 replacements to offer, 1 final replacements, 2 words.

class LexiconTable {
 public:
  LexiconTable();
  LexiconTable(const LexiconTable&) = delete;
  LexiconTable& operator=(const LexiconTable&) = delete;

  // Three empty slots; ResultOutOfMemory leaves the table as it was.
  ResultCode Create();
  // Drops the table and what it still holds; Size() is 0 again.
  void Free();
  // 0 while the table does not exist.
  int32_t Size() const { return size; }
  // The open lexicon of a handle, or null.
  Lexicon* At(int64_t handle) const;

  // Puts the lexicon into the first empty slot from 1 up, or into a new
  // one, and returns the slot's index; a result not below Size() means the
  // table could not grow and the lexicon is not registered.
  int64_t Register(Lexicon* lexicon);
  // Empties the slot, deleting its lexicon; a handle outside the table is
  // passed over.
  void ReleaseSlot(int32_t handle);
  // Every remembered handle that names the slot becomes -1.
  void ForgetHandle(int64_t handle);

  int64_t BuiltinListId(uint32_t type) const { return builtinListId[type].load(); }
  void RememberBuiltinList(uint32_t type, int64_t handle) { builtinListId[type].store(handle); }
  int64_t ExclusionListId() const { return exclusionListId.load(); }
  void RememberExclusionList(int64_t handle) { exclusionListId.store(handle); }

 private:
  std::vector<std::unique_ptr<Lexicon>> slots;
  int32_t size = 0;
  std::atomic<int64_t> builtinListId[BuiltinTypeCount];
  std::atomic<int64_t> exclusionListId{-1};
};
