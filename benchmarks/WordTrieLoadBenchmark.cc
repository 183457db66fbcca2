// What loading a word trie costs: a section of 200,000 words, with shared
// tails and without, read from a file through the read-ahead buffer. Also
// what one StoreWord of a word store costs, paid once per entry of a word
// list during a suggestion run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/userlists/WordStore.h"
#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

// Fixed seed 11, so every run builds the same count of distinct forms, each 3 to 14 units long;
// the set rejects repeats and the loop runs until count unique words exist, each with value 0.
std::vector<TrieWord> Words(size_t count) {
  std::mt19937 random(11);
  // Vowels appear more than once, so they are drawn more often than other letters.
  const std::u16string letters = u"aaaeeiioouubcdfghjklmnprstvz\u010D\u0161\u014B\u00E1";
  std::uniform_int_distribution<size_t> length(3, 14);
  std::uniform_int_distribution<size_t> letter(0, letters.size() - 1);
  std::set<std::u16string> seen;
  std::vector<TrieWord> words;
  while (words.size() < count) {
    std::u16string form;
    for (size_t n = length(random); form.size() < n;) form += letters[letter(random)];
    if (seen.insert(form).second) words.push_back({form, 0});
  }
  return words;
}

std::u16string WriteSection(TailSharing sharing) {
  FlagTableWriter table;
  table.Add(ParseFlagEntry("WI"));
  const Bytes bytes = WriteWordTrieSection(table, WriteNodeStream(Words(200000), sharing));
  // The file name depends on sharing, so the two variants do not overwrite each other.
  const auto path = std::filesystem::temp_directory_path() /
                    (sharing == TailSharing::Shared ? "vorpel-bench-shared.wrdt" : "vorpel-bench-plain.wrdt");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path.u16string();
}

// Writes the section once, then times only the loads; the counters report the last load's node
// count and the file's size.
void LoadWordTrie(benchmark::State& state, TailSharing sharing) {
  const std::u16string path = WriteSection(sharing);
  FlagTable flags;
  WordTrie trie(flags);
  for (auto _ : state) {
    // A fresh stream each iteration, so every load reads the file from its start.
    auto stream = OpenFileStream(path.c_str(), OpenRead | OpenBinary);
    if (!stream || trie.Load(*stream) != ResultOk) state.SkipWithError("load failed");
  }
  state.counters["nodes"] = trie.NodesInUse();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  // The section file is removed after the run so the temporary folder does not keep it.
  std::filesystem::remove(path);
}
BENCHMARK_CAPTURE(LoadWordTrie, plain, TailSharing::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadWordTrie, shared, TailSharing::Shared)->Unit(benchmark::kMillisecond);

void StoreWord(benchmark::State& state) {
  FlagTable flags;
  WordStore store(flags, wordStoreCapacity);
  const std::u16string words[] = {u"sami", u"giella", u"\u010D\u00E1llit", u"ja"};
  size_t i = 0;
  for (auto _ : state) {
    // Cycles through the four words so every call stores a word of a different length.
    const std::u16string& word = words[i++ % 4];
    benchmark::DoNotOptimize(store.StoreWord(word.data(), static_cast<uint32_t>(word.size())));
  }
}
BENCHMARK(StoreWord);

}  // namespace
