// The texts the engines verify: words of a lexicon drawn uniformly or by
// Zipf's law, about one in 33 of them misspelt into a word the lexicon does
// not hold, in sentences of twelve words, eight sentences a paragraph; and
// the misspelt words the engines correct.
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

// Each word in the form its engine is called with: UTF-8 for the peers,
// UTF-16 for ours, made before any call is timed.
struct Misspelling {
  std::string wrong, right;
  std::u16string wrongUnits, rightUnits;
};

// Words of the list (of five letters or more, all small) each with one
// edit (a letter changed, added, dropped, or two swapped) that makes it
// unknown, drawn in one fixed order.
std::vector<Misspelling> MakeMisspellings(const std::vector<std::string>& list, size_t count);

// The word with its first letter, or all its letters, in capitals: ASCII's
// and Latin-1's letters; others stay as they are.
std::u16string Capitalised(std::u16string word);
std::u16string InCapitals(std::u16string word);
