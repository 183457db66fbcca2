// The texts the engines verify: words of a lexicon drawn uniformly or by
// Zipf's law, about one in 33 of them misspelt into a word the lexicon does
// not hold, in sentences of twelve words, eight sentences a paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class Spread { Uniform, Zipf };

struct Text {
  std::u16string units;             // what SpellerCheck gets
  std::vector<std::string> tokens;  // what the peers get, in UTF-8
  struct Range {
    uint32_t start, length;
  };
  std::vector<Range> words, sentences, paragraphs;
  size_t misspelt = 0;
};

// Words of rank r come up in proportion to 1/r under Zipf.
Text MakeText(const std::vector<std::string>& ranked, size_t wordCount, Spread spread);
