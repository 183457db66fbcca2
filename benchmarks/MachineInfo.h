// The line a benchmark prints above its figures: the processor and its
// caches, on which a ratio between engines depends (a lexicon that fits a
// cache on one machine may not on another), and how the argument probes
// prove a heap buffer there.
#pragma once

#include <string>

std::string MachineLine();
