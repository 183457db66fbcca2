// Hyphenation beside libhyphen, in one run. The English patterns of
// Debian's hyphen-en-us are made into our pattern source (what our letter
// table or pattern file cannot hold is left out and counted), compiled in
// process and opened beside an empty dictionary, so that every word takes
// the pattern road; libhyphen loads the patterns we kept, written back as
// its own file, and the file as it is. Each engine hyphenates every word of
// the list once a round, ours one HyphenatorCheck a word (count: the word's
// length and one) as a host calls it, libhyphen one hnj_hyphen_hyphenate2 a
// word in small letters; the engines take turns and keep their best round.
// Figures on a shared machine mean something only as ratios within the
// run, which it prints (of the best rounds, and against the kept patterns
// as the median of the rounds' own ratios), with the share of words on
// which the engines give the same breaks.
//
//   build/benchmarks/hyphen_benchmark [--list FILE] [--patterns FILE] [--words N] [--rounds N]
//                                     [--dictionary] [--show-differences N] [--ours-only]
//
// --dictionary times the dictionary road as well: a dictionary of the words
// with libhyphen's breaks on our kept patterns, which it must then give
// back for every word. --ours-only runs our pattern road alone, for
// profiling. A Windows build (scripts/windows-benchmarks) runs the same
// under wine, with libhyphen compiled in.
#include <hyphen.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/BestRound.h"
#include "benchmarks/GeneratedLexicon.h"
#include "benchmarks/HyphenatorHost.h"
#include "benchmarks/LiangPatterns.h"
#include "benchmarks/Libhyphen.h"
#include "benchmarks/MachineInfo.h"
#include "benchmarks/PlainWordList.h"
#include "engine/BuildLanguage.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"

namespace {

namespace fs = std::filesystem;

// The pattern road takes words of up to 254 letters.
constexpr size_t longestComparedWord = 254;
constexpr uint32_t outputCapacity = 512;

struct Options {
  std::string list = "/usr/share/dict/american-english-huge";
  std::string patterns = "/usr/share/hyphen/hyph_en_US.dic";
  size_t words = 0;  // 0: every word of the list
  int rounds = 5;
  bool dictionary = false;
  size_t showDifferences = 5;
  bool oursOnly = false;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Ours, with the word and the output arrays on the heap, where a word
// processor keeps its text; on Linux without hardware transactions every
// call's probes then ask the kernel.
class OursOnHeap {
 public:
  explicit OursOnHeap(const fs::path& patternPath)
      : host(patternPath.u16string()), codes(outputCapacity), changes(outputCapacity) {}

  long Run(const std::vector<Word>& words) {
    long breaks = 0;
    for (const Word& word : words) {
      const auto count = static_cast<uint32_t>(std::min<size_t>(word.units.size() + 1, outputCapacity));
      if (host.Check(word.units.c_str(), codes.data(), changes.data(), count) != 0) return -1;
      for (size_t j = 0; j + 1 < word.units.size(); ++j) breaks += codes[j] != 0;
    }
    return breaks;
  }

  // -1 entries when a call fails.
  Breaks BreaksOf(const Word& word) {
    const auto count = static_cast<uint32_t>(std::min<size_t>(word.units.size() + 1, outputCapacity));
    Breaks breaks(word.units.size());
    if (host.Check(word.units.c_str(), codes.data(), changes.data(), count) != 0) return {};
    for (size_t j = 0; j + 1 < word.units.size(); ++j) breaks[j] = codes[j] != 0;
    return breaks;
  }

  // The dictionary road writes spaces into the change buffer, the pattern
  // road zeros.
  bool LastFromDictionary() const { return changes[0] == u' '; }

  HyphenatorHost host;

 private:
  std::vector<uint32_t> codes;
  std::vector<char16_t> changes;
};

// Ours from a host that copies each word to its stack and gets the breaks
// there: no probe on Linux needs the kernel.
long RunOursOnStack(const HyphenatorHost& host, const std::vector<Word>& words) {
  long breaks = 0;
  for (const Word& word : words) {
    char16_t units[outputCapacity];
    uint32_t codes[outputCapacity];
    char16_t changes[outputCapacity];
    const size_t length = std::min<size_t>(word.units.size(), outputCapacity - 1);
    std::memcpy(units, word.units.data(), length * sizeof(char16_t));
    units[length] = 0;
    if (host.Check(units, codes, changes, static_cast<uint32_t>(length + 1)) != 0) return -1;
    for (size_t j = 0; j + 1 < length; ++j) breaks += codes[j] != 0;
  }
  return breaks;
}

std::string Marked(const std::string& word, const Breaks& breaks) {
  std::string marked;
  for (size_t j = 0; j < word.size(); ++j) {
    marked += word[j];
    if (j < breaks.size() && breaks[j]) marked += '-';
  }
  return marked;
}

// Breaks with at least left letters before them and right after them.
Breaks Within(Breaks breaks, size_t left, size_t right) {
  for (size_t j = 0; j < breaks.size(); ++j)
    if (j + 1 < left || breaks.size() - (j + 1) < right) breaks[j] = false;
  return breaks;
}

struct Agreement {
  size_t compared = 0, same = 0;
  std::vector<std::string> differences;
};

// Both engines' breaks under minimums that both honour.
template <class Ours, class Theirs>
Agreement Compare(const std::vector<Word>& words, Ours& ours, Theirs& theirs, size_t left, size_t right, size_t show) {
  Agreement agreement;
  for (const Word& word : words) {
    if (word.units.size() > longestComparedWord) continue;
    const Breaks a = Within(ours.BreaksOf(word), left, right);
    const Breaks b = Within(theirs.BreaksOf(word), left, right);
    ++agreement.compared;
    if (a == b) {
      ++agreement.same;
    } else if (agreement.differences.size() < show) {
      agreement.differences.push_back(Marked(word.lower, a) + " (ours)  " + Marked(word.lower, b) + " (libhyphen)");
    }
  }
  return agreement;
}

void PrintAgreement(const char* what, const Agreement& agreement) {
  std::printf("agreement %-48s %7.3f%% of %zu words (%zu differ)\n", what,
              100.0 * static_cast<double>(agreement.same) / static_cast<double>(agreement.compared), agreement.compared,
              agreement.compared - agreement.same);
  for (const std::string& difference : agreement.differences) std::printf("    %s\n", difference.c_str());
}

std::vector<Word> PickWords(const Options& options) {
  std::vector<std::string> list = ReadPlainWordList(options.list);
  if (options.words > 0 && options.words < list.size()) {
    std::shuffle(list.begin(), list.end(), std::mt19937(20261216));
    list.resize(options.words);
  }
  std::vector<Word> words;
  words.reserve(list.size());
  for (const std::string& entry : list) {
    std::string lower = entry;
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    words.push_back({std::u16string(entry.begin(), entry.end()), lower});
  }
  return words;
}

int Run(const Options& options) {
  const std::vector<Word> words = PickWords(options);
  if (words.empty()) {
    std::fprintf(stderr, "hyphen_benchmark: %s has no words of plain letters\n", options.list.c_str());
    return 2;
  }
  const liang::PatternFile file = liang::ReadPatternFile(options.patterns);
  if (file.charset.empty()) {
    std::fprintf(stderr, "hyphen_benchmark: %s cannot be read\n", options.patterns.c_str());
    return 2;
  }
  const auto loadStart = Clock::now();
  const liang::Conversion conversion = liang::ConvertPatterns(file);
  const double conversionSeconds = Seconds(Clock::now() - loadStart);
  if (conversion.compiled.empty()) {
    std::fprintf(stderr, "hyphen_benchmark: no pattern compiles: %s\n", conversion.compileError.c_str());
    return 2;
  }
  std::printf("%zu words of plain letters; %s: %zu patterns (%s, minimums %d and %d), %zu keyword lines passed over\n",
              words.size(), options.patterns.c_str(), file.patterns.size(), file.charset.c_str(), file.leftHyphenMin,
              file.rightHyphenMin, file.otherKeywords);
  std::printf(
      "kept %zu patterns (%zu bytes, converted and compiled in %.0f ms); left out: %zu with letters our table"
      " lacks, %zu replacement rules, %zu malformed, %zu repeated, %zu of the second level, %zu whose digits"
      " other patterns give, %zu beyond the 511 ops of a pattern file\n\n",
      conversion.kept.size(), conversion.compiled.size(), conversionSeconds * 1e3, conversion.foreignLetters,
      conversion.extensions, conversion.malformed, conversion.duplicates, file.nextLevelPatterns, conversion.implied,
      conversion.overCapacity);

  const fs::path folder = BenchmarkFolder();
  const fs::path patternPath = folder / "hyph-pat.bin";
  const fs::path keptPath = folder / "kept.dic";
  WriteFile(patternPath, std::string(conversion.compiled.begin(), conversion.compiled.end()));
  const Bytes emptyDictionary = lexiconFiles::ValidFile(BuildLanguage);
  WriteFile(folder / "hyph-dic.bin", std::string(emptyDictionary.begin(), emptyDictionary.end()));
  // Our pattern road keeps two letters on each side of a break.
  WriteFile(keptPath, liang::LibhyphenFile(conversion.kept, 2, 2));

  auto ours = std::make_unique<OursOnHeap>(patternPath);
  Libhyphen kept(keptPath.string());
  Libhyphen whole(options.patterns);
  if (!ours->host.opened || kept.dictionary == nullptr || whole.dictionary == nullptr) {
    std::fprintf(stderr, "hyphen_benchmark: a pattern file does not open\n");
    return 2;
  }
  const double oursLoad = BestConstructionSeconds(options.rounds, [&] { return HyphenatorHost(patternPath.u16string()); });
  const double keptLoad = BestConstructionSeconds(options.rounds, [&] { return Libhyphen(keptPath.string()); });
  const double wholeLoad = BestConstructionSeconds(options.rounds, [&] { return Libhyphen(options.patterns); });
  std::printf("%s\n\n", MachineLine().c_str());
  std::printf(
      "load      ours %6.2f ms  libhyphen, the kept patterns %6.2f ms (ours x%.2f), the whole file %6.2f ms\n\n",
      oursLoad * 1e3, keptLoad * 1e3, oursLoad / keptLoad, wholeLoad * 1e3);

  std::unique_ptr<OursOnHeap> dictionary;
  if (options.dictionary) {
    const Bytes bytes = DictionaryOf(words, kept);
    WriteFile(folder / "words-dic.bin", std::string(bytes.begin(), bytes.end()));
    fs::copy_file(patternPath, folder / "words-pat.bin");
    dictionary = std::make_unique<OursOnHeap>(folder / "words-pat.bin");
    if (!dictionary->host.opened) {
      std::fprintf(stderr, "hyphen_benchmark: the dictionary of the words does not open\n");
      return 2;
    }
  }

  struct Measured {
    std::string name;
    std::function<long()> run;
    double best = 1e300;
    long breaks = 0;
    std::vector<double> rounds = {};
  };
  std::vector<Measured> measured;
  measured.push_back({"ours, patterns, heap buffers", [&] { return ours->Run(words); }});
  if (!options.oursOnly) {
    measured.push_back({"ours, patterns, stack buffers", [&] { return RunOursOnStack(ours->host, words); }});
    if (dictionary) {
      measured.push_back({"ours, dictionary, heap buffers", [&] { return dictionary->Run(words); }});
      measured.push_back({"ours, dictionary, stack buffers", [&] { return RunOursOnStack(dictionary->host, words); }});
    }
    measured.push_back({"libhyphen, the kept patterns", [&] { return kept.Run(words); }});
    measured.push_back({"libhyphen, the whole file", [&] { return whole.Run(words); }});
  }
  const bool ran = BestRoundsInTurn(options.rounds, measured, [](Measured& m, long breaks) {
    m.breaks = breaks;
    if (breaks < 0) std::fprintf(stderr, "hyphen_benchmark: a call of %s failed\n", m.name.c_str());
    return breaks >= 0;
  });
  if (!ran) return 1;
  const double count = static_cast<double>(words.size());
  const double keptRate = options.oursOnly ? 0 : count / measured[measured.size() - 2].best;
  const double wholeRate = options.oursOnly ? 0 : count / measured.back().best;
  for (const Measured& m : measured) {
    const double rate = count / m.best;
    std::printf("%-32s %10.0f words/s", m.name.c_str(), rate);
    if (!options.oursOnly)
      std::printf("  x%5.2f libhyphen (kept)  x%5.2f libhyphen (whole)  x%5.2f (kept, round median)", rate / keptRate,
                  rate / wholeRate, MedianRoundRatio(m.rounds, measured[measured.size() - 2].rounds));
    std::printf("  (%ld breaks)\n", m.breaks);
  }
  if (options.oursOnly) return 0;

  std::printf("\n");
  const Agreement same = Compare(words, *ours, kept, 2, 2, options.showDifferences);
  PrintAgreement("with libhyphen on the kept patterns:", same);
  // The whole file's own minimums, where they ask for more than our two.
  const auto left = static_cast<size_t>(std::max(2, file.leftHyphenMin));
  const auto right = static_cast<size_t>(std::max(2, file.rightHyphenMin));
  const std::string wholeWhat =
      "with libhyphen on the whole file (" + std::to_string(left) + " and " + std::to_string(right) + " letters):";
  PrintAgreement(wholeWhat.c_str(), Compare(words, *ours, whole, left, right, options.showDifferences));
  bool dictionaryAgrees = true;
  if (dictionary) {
    const Agreement stored = Compare(words, *dictionary, kept, 0, 0, options.showDifferences);
    PrintAgreement("of the dictionary road with libhyphen (kept):", stored);
    // A word the dictionary does not give back goes to the patterns, which
    // agree with libhyphen as well: those words are told apart here.
    std::vector<std::string> byPatterns;
    for (const Word& word : words) {
      dictionary->BreaksOf(word);
      if (!dictionary->LastFromDictionary()) byPatterns.emplace_back(word.units.begin(), word.units.end());
    }
    std::printf("          %zu words of the dictionary took the pattern road", byPatterns.size());
    for (size_t i = 0; i < byPatterns.size() && i < options.showDifferences; ++i)
      std::printf("%s %s", i == 0 ? ":" : ",", byPatterns[i].c_str());
    std::printf("\n");
    dictionaryAgrees = stored.same == stored.compared;
  }
  return dictionaryAgrees ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--list" && i + 1 < argc) {
      options.list = argv[++i];
    } else if (argument == "--patterns" && i + 1 < argc) {
      options.patterns = argv[++i];
    } else if (argument == "--words" && i + 1 < argc) {
      options.words = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--rounds" && i + 1 < argc) {
      options.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--show-differences" && i + 1 < argc) {
      options.showDifferences = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--dictionary") {
      options.dictionary = true;
    } else if (argument == "--ours-only") {
      options.oursOnly = true;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--list FILE] [--patterns FILE] [--words N] [--rounds N] [--dictionary]"
                   " [--show-differences N] [--ours-only]\n",
                   argv[0]);
      return 2;
    }
  }
  return Run(options);
}
