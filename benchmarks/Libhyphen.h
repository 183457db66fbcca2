// libhyphen, the peer of our hyphenator, on a libhyphen pattern file: the
// breaks it gives a word, and a dictionary of our format that holds a list
// of words with those breaks, so that our dictionary road can be run on
// breaks that come from outside our own code.
#pragma once

#include <hyphen.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/BuildLanguage.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"

struct Word {
  std::u16string units;  // as listed, for ours
  std::string lower;     // for libhyphen
};

// Break positions: entry j set for a break between letters j and j+1.
using Breaks = std::vector<bool>;

class Libhyphen {
 public:
  // The longest word it is given, in bytes.
  static constexpr size_t longestWord = 512;

  explicit Libhyphen(const std::string& path)
      : dictionary(hnj_hyphen_load(path.c_str())), hyphens(longestWord + 5) {}
  ~Libhyphen() {
    if (dictionary != nullptr) hnj_hyphen_free(dictionary);
  }
  Libhyphen(const Libhyphen&) = delete;
  Libhyphen& operator=(const Libhyphen&) = delete;

  bool Hyphenate(const std::string& word) {
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int failed = hnj_hyphen_hyphenate2(dictionary, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                                             nullptr, &rep, &pos, &cut);
    // Only replacement rules, which our files leave out, fill these.
    if (rep != nullptr) {
      for (size_t i = 0; i < word.size(); ++i) std::free(rep[i]);
      std::free(rep);
      std::free(pos);
      std::free(cut);
    }
    return failed == 0;
  }

  long Run(const std::vector<Word>& words) {
    long breaks = 0;
    for (const Word& word : words) {
      if (!Hyphenate(word.lower)) return -1;
      for (size_t j = 0; j + 1 < word.lower.size(); ++j) breaks += hyphens[j] & 1;
    }
    return breaks;
  }

  Breaks BreaksOf(const Word& word) {
    Breaks breaks(word.lower.size());
    if (!Hyphenate(word.lower)) return {};
    for (size_t j = 0; j + 1 < word.lower.size(); ++j) breaks[j] = (hyphens[j] & 1) != 0;
    return breaks;
  }

  HyphenDict* const dictionary;

 private:
  std::vector<char> hyphens;
};

// The words in stored form with a hyphenation point at each of libhyphen's
// breaks: the dictionary road then gives back what libhyphen gives.
inline Bytes DictionaryOf(const std::vector<Word>& words, Libhyphen& libhyphen) {
  std::vector<FlaggedWord> entries;
  entries.reserve(words.size());
  for (const Word& word : words) {
    const Breaks breaks = libhyphen.BreaksOf(word);
    std::u16string form;
    for (size_t j = 0; j < word.units.size(); ++j) {
      form += word.units[j];
      if (j < breaks.size() && breaks[j]) form += u'-';
    }
    entries.push_back({form});
  }
  return WriteLexiconFile(lexiconFiles::HeaderFor(BuildLanguage),
                          lexiconFiles::RequiredSections(FlaggedWordTrie(entries)));
}
