/*
 * Builds the bodies of the three parameter sections, each a version byte followed by big-endian
 * 16-bit values; the combination section then adds masked bytes.
 */
#include "tools/lexicon-writer/ParameterSections.h"

#include <string>

#include "tools/lexicon-writer/LexiconInputError.h"

Bytes WriteCostSection(std::span<const uint16_t> costs) {
  // Fewer costs than maxCostValues are allowed, and none at all writes only the version byte.
  if (costs.size() > maxCostValues)
    throw LexiconInputError("at most " + std::to_string(maxCostValues) + " costs, not " + std::to_string(costs.size()));
  Bytes out{lexiconFormat::parameterVersion};
  for (uint16_t cost : costs) PutUInt16BE(out, cost);
  return out;
}

Bytes WriteLimitSection(const LimitValues& limits) {
  Bytes out{lexiconFormat::parameterVersion};
  for (uint16_t limit : limits) PutUInt16BE(out, limit);
  return out;
}

Bytes WriteCombinationSection(const std::array<uint8_t, 4>& freeBytes) {
  Bytes out{lexiconFormat::parameterVersion};
  for (int i = 0; i < 4; ++i) PutUInt16BE(out, 1);
  for (uint8_t b : freeBytes) PutMaskedByte(out, b);
  PutMaskedByte(out, 0);
  return out;
}
