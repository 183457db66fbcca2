// Loading a large main lexicon: the time of one MainLexicon::Load of a file
// of 500,000 generated words (with and without shared tails), and the heap
// that the loaded lexicon holds per word. The file is built once, with the
// compiler library's trie writer, into a temporary folder.
//
//   build/benchmarks/lexicon_load_benchmark
//
// Counters: words, file_bytes, nodes (allocated by the loader), heap_bytes
// and bytes_per_word (what the loaded lexicon keeps, from the allocator's
// own statistics), and the load rate in bytes per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/BuildLanguage.h"
#include "engine/MainLexicon.h"
#include "tools/lexicon/FlagTableWriter.h"
#include "tools/lexicon/LexiconFileWriter.h"
#include "tools/lexicon/ParameterSections.h"
#include "tools/lexicon/TrieWriter.h"
#include "tools/lexicon/WordTrieSection.h"

namespace {

constexpr size_t wordCount = 500000;

// Words of Sami-like shape: two to four syllables, then often one of a few
// endings, so that many words share their tails as inflected forms do.
std::vector<std::u16string> GenerateWords() {
  const std::u16string consonants = u"bcdfghjklmnprstvzšžčđŋ";
  const std::u16string vowels = u"aáeiouá";
  const std::vector<std::u16string> endings = {u"",    u"t",    u"in",   u"ii",    u"s",     u"ide",
                                               u"iin", u"ain",  u"dat",  u"iguin", u"ččat", u"eamos"};
  std::mt19937 random(20260101);
  std::unordered_set<std::u16string> seen;
  std::vector<std::u16string> words;
  words.reserve(wordCount);
  while (words.size() < wordCount) {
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

struct LexiconFile {
  std::u16string path;
  uint64_t bytes = 0;
  uint32_t nodes = 0;
};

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

const std::filesystem::path& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

const LexiconFile& FileFor(TailSharing sharing) {
  static std::map<TailSharing, LexiconFile> files;
  if (auto it = files.find(sharing); it != files.end()) return it->second;
  static const std::vector<std::u16string> words = GenerateWords();
  std::vector<TrieWord> trieWords;
  trieWords.reserve(words.size());
  for (const std::u16string& word : words) trieWords.push_back({word, 0});
  FlagTableWriter flags;
  flags.Add(FlagTableEntry{0x0105u << 16, 0, 0});
  const NodeStream nodes = WriteNodeStream(trieWords, sharing);
  LexiconHeader header;
  header.language = BuildLanguage;
  const std::vector<uint16_t> costs = {8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999};
  const Bytes bytes = WriteLexiconFile(header, {{"WRDT", WriteWordTrieSection(flags, nodes)},
                                                {"SGRH", Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                                {"SPNV", WriteCostSection(costs)},
                                                {"SPLM", WriteLimitSection(defaultLimits)}});
  const auto path = Folder() / (sharing == TailSharing::Shared ? "shared.lex" : "plain.lex");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return files[sharing] = LexiconFile{path.u16string(), bytes.size(), nodes.nodeCount};
}

// Bytes the heap hands out now, small blocks and mapped ones.
int64_t HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
  return -1;
#endif
}

void LoadLexicon(benchmark::State& state, TailSharing sharing) {
  const LexiconFile& file = FileFor(sharing);
  int64_t heapBytes = -1;
  {
    const int64_t before = HeapInUse();
    auto lexicon = std::make_unique<MainLexicon>();
    if (lexicon->Load(file.path.c_str(), 0) != ResultOk) {
      state.SkipWithError("the lexicon does not load");
      return;
    }
    if (before >= 0) heapBytes = HeapInUse() - before;
  }
  for (auto _ : state) {
    MainLexicon lexicon;
    const ResultCode result = lexicon.Load(file.path.c_str(), 0);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes));
  state.counters["words"] = static_cast<double>(wordCount);
  state.counters["file_bytes"] = static_cast<double>(file.bytes);
  state.counters["nodes"] = static_cast<double>(file.nodes);
  state.counters["heap_bytes"] = static_cast<double>(heapBytes);
  state.counters["bytes_per_word"] = heapBytes < 0 ? -1.0 : static_cast<double>(heapBytes) / wordCount;
}

BENCHMARK_CAPTURE(LoadLexicon, SharedTails, TailSharing::Shared)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLexicon, NoSharing, TailSharing::None)->Unit(benchmark::kMillisecond);

}  // namespace
