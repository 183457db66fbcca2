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

extern PublishedTable<costCount> costTable;

// A copy of the table as the last publication left it.
inline CostValues CurrentCostTable() { return costTable.Read(); }
inline void PublishCostTable(const CostValues& values) { costTable.Publish(values); }
