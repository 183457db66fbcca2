// The op chains of the patterns. A pattern's chain lists its non-zero
// digits from right to left: distance 1 places the first entry at the
// boundary right after the pattern's last letter, 2 one boundary further
// left, and each further entry lies its own distance left of the one
// before. Every distinct entry (value, distance, next op) is one op, so
// patterns with the same digits at the same distances from their end share
// a chain, and chains share their tails.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "hyphenator/PatternFile.h"

class OpChains {
 public:
  OpChains();
  // The first op of the chain of a pattern with these boundary values
  // (one more than its letters), or 0 when all are 0.
  uint32_t Add(const std::vector<uint8_t>& digits);
  // Op 0, which is no op, first. An opNext beyond 16 bits is cut; such
  // a table is too large for a file anyway.
  const std::vector<PatternOp>& Ops() const { return ops; }

 private:
  uint32_t Intern(uint8_t value, uint8_t distance, uint32_t next);

  std::vector<PatternOp> ops;
  std::map<std::tuple<uint8_t, uint8_t, uint32_t>, uint32_t> indexes;
};
