#include "tools/pattern-compiler/OpChains.h"

OpChains::OpChains() : ops(1, PatternOp{0, 0, 0}) {}

uint32_t OpChains::Add(const std::vector<uint8_t>& digits) {
  std::vector<size_t> boundaries;
  for (size_t i = 0; i < digits.size(); ++i)
    if (digits[i] != 0) boundaries.push_back(i);
  // Built from the leftmost entry, which ends the chain. Each entry's
  // distance reaches it from the entry on its right; the rightmost one's
  // from the boundary right after the last letter, at distance 1.
  const size_t end = digits.size();
  uint32_t next = 0;
  for (size_t k = 0; k < boundaries.size(); ++k) {
    const size_t from = k + 1 < boundaries.size() ? boundaries[k + 1] : end;
    next = Intern(digits[boundaries[k]], static_cast<uint8_t>(from - boundaries[k]), next);
  }
  return next;
}

uint32_t OpChains::Intern(uint8_t value, uint8_t distance, uint32_t next) {
  const auto [it, added] = indexes.try_emplace({value, distance, next}, static_cast<uint32_t>(ops.size()));
  if (added) ops.push_back(PatternOp{value, distance, static_cast<uint16_t>(next)});
  return it->second;
}
