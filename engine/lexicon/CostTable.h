// The edit costs of the suggestion searches, process-wide within a library.
// They hold their defaults from load on; every main lexicon that loads
// resets them and overwrites them from its cost section ("SPNV"), published
// whole, so a search in another session sees either the old or the new
// table. Searches read them through CurrentCostTable, once per call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/lexicon/PublishedTable.h"

constexpr size_t costCount = 13;
using CostValues = std::array<int32_t, costCount>;

constexpr CostValues costDefaults = {8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999};

// What the searches charge each cost for. A rewrite rule's alternative may
// name any of them by its index; 8, 9, 10 and 12 serve only that way.
enum CostIndex : size_t {
  // A letter of the lexicon that the input lacks; also a suggestion run's
  // first margin.
  CostInsert = 0,
  // A letter of the lexicon for one of the input, charged at the step after.
  CostSubstitute = 1,
  CostDelete = 2,
  // Two neighbouring letters swapped, charged instead of the pending
  // substitution.
  CostTranspose = 3,
  // A hyphen of the lexicon passed over.
  CostHyphen = 4,
  // A letter that matches only in upper case; in a rewrite, each letter
  // whose case differs.
  CostCase = 5,
  // The second of a doubled letter of the input dropped.
  CostDropDoubled = 6,
  // A letter of the lexicon that doubles the one before it.
  CostInsertDoubling = 7,
  CostJunction = 11,
};

extern PublishedTable<costCount> costTable;

// A copy of the table as the last publication left it.
inline CostValues CurrentCostTable() { return costTable.Read(); }
inline void PublishCostTable(const CostValues& values) { costTable.Publish(values); }
