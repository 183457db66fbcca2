// The edit costs of the suggestion searches, process-wide within a library.
// They hold their defaults from load on; every main lexicon that loads
// resets them and overwrites them from its cost section.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t costCount = 13;
using CostValues = std::array<int32_t, costCount>;

constexpr CostValues costDefaults = {8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999};

extern CostValues costTable;
