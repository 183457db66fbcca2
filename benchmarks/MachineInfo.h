// The line a benchmark prints above its figures: the processor and its
// caches, on which a ratio between engines depends (a lexicon that fits a
// cache on one machine may not on another), and how the argument probes
// prove a heap buffer there.
#pragma once

#include <string>

std::string MachineLine();

// A cache's size as the line gives it: "48 KiB", "1 MiB".
inline std::string CacheSizeText(unsigned long long bytes) {
  const unsigned long long kib = bytes / 1024;
  return kib % 1024 == 0 ? std::to_string(kib / 1024) + " MiB" : std::to_string(kib) + " KiB";
}
