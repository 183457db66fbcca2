// Verification beside the open spellers, in one run: one word list built
// three ways without affix rules (a plain Hunspell dictionary, which both
// Hunspell and Nuspell read, and our main lexicon from vorpel-lexc), a long
// text of those words with known misspellings, and for each engine the load
// time, the memory a loaded dictionary holds and the words verified per
// second. Ours is called through SpellerCheck as a host calls it, a
// paragraph, a sentence or a word per range; the peers get every word once
// through spell(). Figures on a shared machine mean something only as
// ratios within the run, which it prints.
//
//   build/benchmarks/peer_benchmark [--list FILE] [--words N] [--rounds N]
//                                   [--ours-only | --mode paragraph|sentence|word] [--suggest N]
//
// The counts of unknown words must agree among the three engines, or the
// run fails (exit 1). --ours-only runs our engine alone, and --mode only
// one of its ways, for profiling. --suggest N times suggestions instead:
// N words of the list (of five letters or more, all small) each with one
// edit (a letter changed, added, dropped, or two swapped) that makes it
// unknown, corrected by each engine, one call a word; the median, the 90th
// percentile and the worst time of a call, and how often the intended word
// comes first or among the first eight.
#include <hunspell.hxx>
#include <malloc.h>
#include <nuspell/dictionary.hxx>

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
#include <unordered_set>
#include <vector>

#include "benchmarks/BestRound.h"
#include "benchmarks/GeneratedLexicon.h"
#include "benchmarks/HostSession.h"
#include "benchmarks/PlainWordList.h"
#include "engine/BuildLanguage.h"
#include "include/SpellerInterface.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t sentenceWords = 12;
constexpr size_t sentencesPerParagraph = 8;
constexpr uint32_t misspeltPerMille = 30;

struct Options {
  std::string list = "/usr/share/dict/american-english-huge";
  size_t words = 1000000;
  int rounds = 5;
  bool oursOnly = false;
  std::string mode;  // all when empty
  size_t suggest = 0;  // misspellings to correct; 0 measures verification
};

struct Text {
  std::u16string units;             // what SpellerCheck gets
  std::vector<std::string> tokens;  // what the peers get
  struct Range {
    uint32_t start, length;
  };
  std::vector<Range> words, sentences, paragraphs;
  size_t misspelt = 0;
};

// Sentences of twelve words, the first capitalised, eight to a paragraph;
// one word in about 33 gets one letter changed into a word of no list.
Text MakeText(const std::vector<std::string>& list, size_t wordCount) {
  const std::unordered_set<std::string> known(list.begin(), list.end());
  std::mt19937 random(20261216);
  Text text;
  text.tokens.reserve(wordCount);
  text.words.reserve(wordCount);
  uint32_t paragraphStart = 0, sentenceStart = 0;
  for (size_t i = 0; i < wordCount; ++i) {
    const size_t inSentence = i % sentenceWords;
    std::string word = list[random() % list.size()];
    if (random() % 1000 < misspeltPerMille) {
      for (int attempt = 0; attempt < 20; ++attempt) {
        std::string changed = word;
        const size_t at = random() % changed.size();
        changed[at] = static_cast<char>('a' + random() % 26);
        // Unknown as written, with a capital and without one.
        std::string upper = changed, lower = changed;
        upper[0] = static_cast<char>(upper[0] & ~0x20);
        lower[0] = static_cast<char>(lower[0] | 0x20);
        if (known.count(changed) == 0 && known.count(upper) == 0 && known.count(lower) == 0) {
          word = std::move(changed);
          ++text.misspelt;
          break;
        }
      }
    }
    // Only a word all in small letters: the engines differ on the capital
    // of a word like "iPad" at the start of a sentence.
    if (inSentence == 0 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      word[0] = static_cast<char>(word[0] - 32);
    const auto start = static_cast<uint32_t>(text.units.size());
    text.units.append(word.begin(), word.end());
    text.words.push_back({start, static_cast<uint32_t>(word.size())});
    text.tokens.push_back(word);
    const bool sentenceEnds = inSentence + 1 == sentenceWords || i + 1 == wordCount;
    text.units += sentenceEnds ? u". " : u" ";
    if (sentenceEnds) {
      const auto end = static_cast<uint32_t>(text.units.size());
      text.sentences.push_back({sentenceStart, end - sentenceStart});
      sentenceStart = end;
      if (text.sentences.size() % sentencesPerParagraph == 0 || i + 1 == wordCount) {
        text.units += u"\n";
        const auto paragraphEnd = static_cast<uint32_t>(text.units.size());
        text.paragraphs.push_back({paragraphStart, paragraphEnd - paragraphStart});
        paragraphStart = sentenceStart = paragraphEnd;
      }
    }
  }
  return text;
}

// Bytes that the allocator has handed out and not had back.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Ours as a host calls it: each range is the call's text.
class OurSpeller : public HostSession {
 public:
  using HostSession::HostSession;

  long CheckAll(const Text& text, const std::vector<Text::Range>& ranges) {
    long unknown = 0;
    bool first = true;
    for (const Text::Range& range : ranges) {
      const long found = CheckRange(text.units.data() + range.start, range.length, 0, range.length, first);
      if (found < 0) return -1;
      unknown += found;
      first = false;
    }
    return unknown;
  }

  // ASCII words only.
  std::vector<std::string> SuggestAscii(const std::string& word) {
    std::vector<std::string> found;
    for (const std::u16string& text : Suggest(std::u16string(word.begin(), word.end())))
      found.emplace_back(text.begin(), text.end());
    return found;
  }
};

struct Row {
  std::string name;
  double loadSeconds = 0;
  size_t bytes = 0;
  long unknown = 0;
  double wordsPerSecond = 0;
};

void Print(const Row& row, const Row& hunspell, const Row& nuspell) {
  std::printf("%-26s %10.0f words/s  x%5.2f Hunspell  x%5.2f Nuspell  (%ld unknown)\n", row.name.c_str(),
              row.wordsPerSecond, row.wordsPerSecond / hunspell.wordsPerSecond,
              row.wordsPerSecond / nuspell.wordsPerSecond, row.unknown);
}

struct Misspelling {
  std::string wrong, right;
};

std::vector<Misspelling> MakeMisspellings(const std::vector<std::string>& list, size_t count) {
  const std::unordered_set<std::string> known(list.begin(), list.end());
  std::mt19937 random(7);
  std::vector<Misspelling> out;
  while (out.size() < count) {
    const std::string& word = list[random() % list.size()];
    if (word.size() < 5 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    std::string wrong = word;
    const size_t at = random() % word.size();
    const char letter = static_cast<char>('a' + random() % 26);
    switch (random() % 4) {
      case 0: wrong[at] = letter; break;
      case 1: wrong.insert(at, 1, letter); break;
      case 2: wrong.erase(at, 1); break;
      default:
        if (at + 1 < wrong.size()) std::swap(wrong[at], wrong[at + 1]);
        break;
    }
    if (known.count(wrong) == 0) out.push_back({wrong, word});
  }
  return out;
}

struct SuggestFigures {
  std::string name;
  std::vector<double> micros;
  size_t first = 0, inEight = 0;
};

void Report(SuggestFigures& f, size_t count) {
  std::sort(f.micros.begin(), f.micros.end());
  const auto at = [&](double q) { return f.micros[static_cast<size_t>(q * static_cast<double>(f.micros.size() - 1))]; };
  std::printf("%-10s median %9.1f us  90%% %9.1f us  worst %9.1f us  first %5.1f%%  in eight %5.1f%%  (%zu words)\n",
              f.name.c_str(), at(0.5), at(0.9), f.micros.back(), 100.0 * static_cast<double>(f.first) / static_cast<double>(count),
              100.0 * static_cast<double>(f.inEight) / static_cast<double>(count), count);
}

template <class Suggest>
void TimeSuggestions(SuggestFigures& figures, const std::vector<Misspelling>& words, Suggest suggest) {
  for (const Misspelling& m : words) {
    const auto start = Clock::now();
    const std::vector<std::string> found = suggest(m.wrong);
    figures.micros.push_back(Seconds(Clock::now() - start) * 1e6);
    const auto it = std::find(found.begin(), found.end(), m.right);
    if (it == found.begin() && !found.empty()) ++figures.first;
    if (it != found.end() && it - found.begin() < 8) ++figures.inEight;
  }
}

int Run(const Options& options) {
  const std::vector<std::string> list = ReadPlainWordList(options.list);
  if (list.size() < 1000) {
    std::fprintf(stderr, "peer_benchmark: %s has too few words of plain letters (%zu)\n", options.list.c_str(),
                 list.size());
    return 2;
  }
  const fs::path folder = BenchmarkFolder();
  {
    std::ofstream aff(folder / "words.aff");
    aff << "SET UTF-8\n";
    std::ofstream dic(folder / "words.dic");
    dic << list.size() << '\n';
    for (const std::string& word : list) dic << word << '\n';
    std::ofstream source(folder / "words.lexsrc");
    source << "[lexicon]\nlanguage " << BuildLanguage << "\n[flags]\nword WI\n[words]\n";
    for (const std::string& word : list) source << word << " word\n";
  }
  const fs::path lexiconPath = folder / "words.lex";
  const std::string compile =
      std::string(VORPEL_LEXC) + " '" + (folder / "words.lexsrc").string() + "' '" + lexiconPath.string() + "'";
  if (std::system(compile.c_str()) != 0) {
    std::fprintf(stderr, "peer_benchmark: %s failed\n", compile.c_str());
    return 2;
  }
  if (options.suggest > 0) {
    const std::vector<Misspelling> words = MakeMisspellings(list, options.suggest);
    OurSpeller speller(lexiconPath.u16string());
    if (!speller.opened) return 2;
    const std::string aff = (folder / "words.aff").string(), dic = (folder / "words.dic").string();
    SuggestFigures ours{"ours", {}}, hunspell{"Hunspell", {}}, nuspell{"Nuspell", {}};
    TimeSuggestions(ours, words, [&](const std::string& w) { return speller.SuggestAscii(w); });
    std::printf("%zu misspellings, one edit each\n\n", words.size());
    Report(ours, words.size());
    if (!options.oursOnly) {
      Hunspell hunspellLoaded(aff.c_str(), dic.c_str());
      nuspell::Dictionary nuspellLoaded;
      nuspellLoaded.load_aff_dic(aff);
      TimeSuggestions(hunspell, words, [&](const std::string& w) { return hunspellLoaded.suggest(w); });
      TimeSuggestions(nuspell, words, [&](const std::string& w) {
        std::vector<std::string> out;
        nuspellLoaded.suggest(w, out);
        return out;
      });
      Report(hunspell, words.size());
      Report(nuspell, words.size());
      std::printf("\nours x%.1f faster than Hunspell's median, x%.1f than Nuspell's\n",
                  hunspell.micros[hunspell.micros.size() / 2] / ours.micros[ours.micros.size() / 2],
                  nuspell.micros[nuspell.micros.size() / 2] / ours.micros[ours.micros.size() / 2]);
    }
    return 0;
  }
  const Text text = MakeText(list, options.words);
  std::printf("%zu words in the list, a text of %zu words (%zu misspelt), %zu sentences, %zu paragraphs\n\n",
              list.size(), text.tokens.size(), text.misspelt, text.sentences.size(), text.paragraphs.size());

  const std::string aff = (folder / "words.aff").string(), dic = (folder / "words.dic").string();
  const auto words = static_cast<double>(text.tokens.size());

  const std::u16string ourPath = lexiconPath.u16string();
  Row ours{"ours"};
  bool opened = true;
  ours.loadSeconds = BestSeconds(options.rounds, [&] { opened = opened && OurSpeller(ourPath).opened; });
  const size_t before = HeapInUse();
  OurSpeller speller(ourPath);
  ours.bytes = HeapInUse() - before;
  if (!opened || !speller.opened) {
    std::fprintf(stderr, "peer_benchmark: our lexicon does not open\n");
    return 2;
  }
  struct Measured {
    Row row;
    std::function<long()> run;
    double best = 1e300;
  };
  std::vector<Measured> measured;
  const struct {
    const char* key;
    const char* name;
    const std::vector<Text::Range>* ranges;
  } modes[] = {{"paragraph", "ours, a paragraph a call", &text.paragraphs},
               {"sentence", "ours, a sentence a call", &text.sentences},
               {"word", "ours, a word a call", &text.words}};
  for (const auto& mode : modes) {
    if (!options.mode.empty() && options.mode != mode.key) continue;
    measured.push_back({Row{mode.name}, [&, ranges = mode.ranges] { return speller.CheckAll(text, *ranges); }});
  }

  std::unique_ptr<Hunspell> hunspellLoaded;
  std::unique_ptr<nuspell::Dictionary> nuspellLoaded;
  Row hunspell{"Hunspell"}, nuspell{"Nuspell"};
  if (!options.oursOnly) {
    hunspell.loadSeconds = BestSeconds(options.rounds, [&] { Hunspell loaded(aff.c_str(), dic.c_str()); });
    nuspell.loadSeconds = BestSeconds(options.rounds, [&] {
      nuspell::Dictionary loaded;
      loaded.load_aff_dic(aff);
    });
    size_t before = HeapInUse();
    hunspellLoaded = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    hunspell.bytes = HeapInUse() - before;
    before = HeapInUse();
    nuspellLoaded = std::make_unique<nuspell::Dictionary>();
    nuspellLoaded->load_aff_dic(aff);
    nuspell.bytes = HeapInUse() - before;
    measured.push_back({hunspell, [&] {
                          long unknown = 0;
                          for (const std::string& token : text.tokens)
                            if (!hunspellLoaded->spell(token)) ++unknown;
                          return unknown;
                        }});
    measured.push_back({nuspell, [&] {
                          long unknown = 0;
                          for (const std::string& token : text.tokens)
                            if (!nuspellLoaded->spell(token)) ++unknown;
                          return unknown;
                        }});
  }
  BestRoundsInTurn(options.rounds, measured, [](Measured& m, long unknown) {
    m.row.unknown = unknown;
    return true;
  });
  std::vector<Row> ourRows;
  for (Measured& m : measured) {
    m.row.wordsPerSecond = words / m.best;
    if (m.row.name == "Hunspell") {
      hunspell = m.row;
    } else if (m.row.name == "Nuspell") {
      nuspell = m.row;
    } else {
      ourRows.push_back(m.row);
    }
  }

  if (options.oursOnly) {
    for (const Row& row : ourRows)
      std::printf("%-26s %10.0f words/s  (%ld unknown)\n", row.name.c_str(), row.wordsPerSecond, row.unknown);
    return 0;
  }

  std::printf("load                       Hunspell %7.1f ms  Nuspell %7.1f ms  ours %7.1f ms"
              "  (ours x%.3f Hunspell, x%.3f Nuspell)\n",
              hunspell.loadSeconds * 1e3, nuspell.loadSeconds * 1e3, ours.loadSeconds * 1e3,
              ours.loadSeconds / hunspell.loadSeconds, ours.loadSeconds / nuspell.loadSeconds);
  std::printf("memory                     Hunspell %7.1f MB  Nuspell %7.1f MB  ours %7.1f MB"
              "  (ours x%.3f Hunspell, x%.3f Nuspell)\n\n",
              hunspell.bytes / 1e6, nuspell.bytes / 1e6, ours.bytes / 1e6,
              static_cast<double>(ours.bytes) / static_cast<double>(hunspell.bytes),
              static_cast<double>(ours.bytes) / static_cast<double>(nuspell.bytes));
  Print(hunspell, hunspell, nuspell);
  Print(nuspell, hunspell, nuspell);
  for (const Row& row : ourRows) Print(row, hunspell, nuspell);

  bool agree = hunspell.unknown == nuspell.unknown;
  for (const Row& row : ourRows) agree = agree && row.unknown == hunspell.unknown;
  if (!agree) {
    std::fprintf(stderr, "\npeer_benchmark: the engines disagree on the number of unknown words\n");
    int shown = 0;
    for (size_t i = 0; i < text.tokens.size() && shown < 20; ++i) {
      const bool theirs = hunspellLoaded->spell(text.tokens[i]);
      const Text::Range& w = text.words[i];
      const bool our = speller.CheckRange(text.units.data() + w.start, w.length, 0, w.length, true) == 0;
      if (theirs != our) {
        std::fprintf(stderr, "  %-24s Hunspell %s, ours %s\n", text.tokens[i].c_str(), theirs ? "knows" : "does not",
                     our ? "knows" : "does not");
        ++shown;
      }
    }
    return 1;
  }
  std::printf("\nall engines find the same %ld unknown words\n", hunspell.unknown);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--list" && i + 1 < argc) {
      options.list = argv[++i];
    } else if (argument == "--words" && i + 1 < argc) {
      options.words = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--suggest" && i + 1 < argc) {
      options.suggest = std::strtoul(argv[++i], nullptr, 10);
    } else if (argument == "--ours-only") {
      options.oursOnly = true;
    } else if (argument == "--mode" && i + 1 < argc) {
      options.mode = argv[++i];
      options.oursOnly = true;
    } else if (argument == "--rounds" && i + 1 < argc) {
      options.rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--list FILE] [--words N] [--rounds N] [--ours-only | --mode paragraph|sentence|word]"
                   " [--suggest N]\n",
                   argv[0]);
      return 2;
    }
  }
  if (options.words == 0) options.words = 1;
  return Run(options);
}
