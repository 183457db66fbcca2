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

#include "benchmarks/GeneratedLexicon.h"
#include "engine/BuildLanguage.h"
#include "engine/lexicon/MainLexicon.h"
#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/ParameterSections.h"
#include "tools/lexicon-writer/TrieWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

constexpr size_t wordCount = 500000;

const GeneratedLexiconFile& FileFor(TailSharing sharing) {
  static std::map<TailSharing, GeneratedLexiconFile> files;
  if (auto it = files.find(sharing); it != files.end()) return it->second;
  static const std::vector<std::u16string> words = GenerateWords(wordCount);
  return files[sharing] = WriteGeneratedLexicon(words, BuildLanguage, sharing,
                                                sharing == TailSharing::Shared ? "shared.lex" : "plain.lex");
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
  const GeneratedLexiconFile& file = FileFor(sharing);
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
