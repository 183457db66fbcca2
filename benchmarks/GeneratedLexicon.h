// Large generated lexicons for the benchmarks: words of Sami-like shape,
// written with the compiler library into a temporary folder of the run.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/ParameterSections.h"
#include "tools/lexicon-writer/TrieWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

// Two to four syllables, then often one of a few endings, so that many
// words share their tails as inflected forms do.
inline std::vector<std::u16string> GenerateWords(size_t count, uint32_t seed = 20260101) {
  const std::u16string consonants = u"bcdfghjklmnprstvzšžčđŋ";
  const std::u16string vowels = u"aáeiouá";
  const std::vector<std::u16string> endings = {u"",    u"t",    u"in",   u"ii",    u"s",     u"ide",
                                               u"iin", u"ain",  u"dat",  u"iguin", u"ččat", u"eamos"};
  std::mt19937 random(seed);
  std::unordered_set<std::u16string> seen;
  std::vector<std::u16string> words;
  words.reserve(count);
  while (words.size() < count) {
    std::u16string word;
    const int syllables = 2 + static_cast<int>(random() % 3);
    for (int s = 0; s < syllables; ++s) {
      word += consonants[random() % consonants.size()];
      word += vowels[random() % vowels.size()];
      if (random() % 3 == 0) word += consonants[random() % consonants.size()];
    }
    word += endings[random() % endings.size()];
    if (seen.insert(word).second) words.push_back(std::move(word));
  }
  return words;
}

// A folder of its own for the run, removed again at exit.
class ScratchFolder {
 public:
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("vorpel-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path;
};

inline const std::filesystem::path& BenchmarkFolder() {
  static const ScratchFolder folder;
  return folder.path;
}

struct GeneratedLexiconFile {
  std::u16string path;
  uint64_t bytes = 0;
  uint32_t nodes = 0;
};

// The words, every one with the analysis "WI" (may end a word), in a main
// lexicon file of the given language with the default costs and limits.
inline GeneratedLexiconFile WriteGeneratedLexicon(const std::vector<std::u16string>& words, uint16_t language,
                                                  TailSharing sharing, const std::string& name) {
  std::vector<TrieWord> trieWords;
  trieWords.reserve(words.size());
  for (const std::u16string& word : words) trieWords.push_back({word, 0});
  FlagTableWriter flags;
  flags.Add(FlagTableEntry{0x0105u << 16, 0, 0});
  const NodeStream nodes = WriteNodeStream(trieWords, sharing);
  LexiconHeader header;
  header.language = language;
  const std::vector<uint16_t> costs = {8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999};
  const Bytes bytes = WriteLexiconFile(header, {{"WRDT", WriteWordTrieSection(flags, nodes)},
                                                {"SGRH", Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                                {"SPNV", WriteCostSection(costs)},
                                                {"SPLM", WriteLimitSection(defaultLimits)}});
  const auto path = BenchmarkFolder() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return {path.u16string(), bytes.size(), nodes.nodeCount};
}
