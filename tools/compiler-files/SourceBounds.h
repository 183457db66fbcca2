// What a compiler reads as a source at most: far beyond any real source, so
// that a wrong file (a disk image, a log without line ends) is refused
// before it takes the machine's memory. docs/lexicon-source.md and
// docs/pattern-source.md give the numbers.
#pragma once

#include <cstddef>
#include <cstdint>

struct SourceBounds {
  uint64_t sourceBytes;
  size_t lineBytes;  // before the LF that ends the line
};

// A lexicon may fill a trie of 16.7 million nodes; a pattern file holds
// 65,535 nodes, a few megabytes of source at the very most.
constexpr SourceBounds lexiconSourceBounds{uint64_t{1} << 30, size_t{1} << 16};
constexpr SourceBounds patternSourceBounds{uint64_t{1} << 26, size_t{1} << 16};
