// A pattern source as read (docs/pattern-source.md): the file's settings,
// its letter classes, and its patterns in letter codes with the digits
// between them, before the classes turn them into the letters of the trie.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon-writer/SourceFaults.h"

// Bytes of the name field, which the compiler fills with NUL bytes after
// the name: at most 32 characters, so that one always ends it.
constexpr size_t patternNameBytes = 33;
constexpr size_t maxPatternNameLength = patternNameBytes - 1;
// Letters and edges together; the distances of a pattern's digits from its
// end fit into a byte.
constexpr size_t maxPatternLength = 254;

struct SourcePattern {
  std::string_view text;  // as written, pointing into the source text
  uint32_t line = 0;
  bool leadingEdge = false;    // begins with '.'
  bool trailingEdge = false;   // ends with '.'
  std::u16string letters;      // as written, without the edges
  std::vector<uint8_t> codes;  // their letter codes
  // codes.size() + 1 values: the one before each letter, then the one
  // after the last; 0 where no digit is written.
  std::vector<uint8_t> digits;
};

struct PatternSource {
  std::array<uint8_t, patternNameBytes> name{};
  uint8_t hookSelector = 0;
  std::array<uint8_t, 256> letterClasses{};
};

// Each pattern of the source, handed on as it is read and then dropped, so
// that a source of millions of patterns is never held at once.
using PatternSink = std::function<void(const SourcePattern&)>;

// The settings and classes; every good pattern goes to onPattern, in the
// order of the source (a null sink skips the patterns' lines unread).
// Adds every fault of the lines' form to faults and leaves out what failed;
// throws SourceError only for a text that is not in the source's form. The
// pattern texts point into text.
PatternSource ParsePatternSource(std::string_view text, SourceFaults& faults, const PatternSink& onPattern);
