// A call list as it is built, whether a check context's or a part that the
// engine keeps (CallListCache): the lexicons one check consults, in the
// order in which it consults them: the open exclusion list, the three
// built-in lists, then the caller's. Built over the list's fields; it owns
// nothing.
#pragma once

#include <cstdint>

#include "include/ProofingInterface.h"

class Lexicon;
class LexiconTable;

constexpr int32_t callListCapacity = 32;

struct CallListView {
  // The list must have room.
  void Append(Lexicon* lexicon) const;
  ResultCode AddHandle(const LexiconTable& table, int64_t handle, uint32_t mode) const;
  // The open exclusion list and the three built-in lists.
  ResultCode AddLeading(const LexiconTable& table) const;
  // Every open lexicon, as dictionary hyphenation asks.
  ResultCode AddEveryOpen(const LexiconTable& table) const;

  Lexicon** lexicons;
  int32_t& count;
  int32_t& listed;
  uint64_t& attachClasses;
};
