// What a compiler makes of a good source: the output's bytes, what it
// counts in them for the line that ends a run, and warnings about what
// compiled but will hardly serve.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lexicon-writer/ByteWriter.h"

struct CompiledSource {
  Bytes bytes;
  // In the order shown, each by the singular of what it counts ("word").
  std::vector<std::pair<std::string, uint64_t>> counts;
  // Whole lines, placed as faults are (SourcePlace).
  std::vector<std::string> warnings;
};
