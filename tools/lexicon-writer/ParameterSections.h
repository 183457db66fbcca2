// The small sections of a main lexicon file: edit costs ("SPNV"),
// suggestion limits ("SPLM") and the combination check ("CMBI").
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "tools/lexicon-writer/ByteWriter.h"

constexpr size_t maxCostValues = 13;
constexpr size_t limitValueCount = 6;
using LimitValues = std::array<uint16_t, limitValueCount>;

// What the engine holds before any lexicon sets them.
constexpr LimitValues defaultLimits = {12, 2, 50, 8, 0, 8};

// The first costs.size() entries of the cost table; the rest keep their
// defaults. Throws LexiconInputError for more than maxCostValues values.
Bytes WriteCostSection(std::span<const uint16_t> costs);
// ceilingBase, ceilingPerLetter, ceilingMax, marginBase, marginPerLetter,
// marginMax.
Bytes WriteLimitSection(const LimitValues& limits);
// The engine checks the fixed values only; the four free bytes are stored
// as they are given.
Bytes WriteCombinationSection(const std::array<uint8_t, 4>& freeBytes);
