// Verification through SpellerCheck as a host calls it: a lexicon of
// 500,000 generated words, a long text of those words with one word in ten
// misspelt, checked range by range, a sentence or a paragraph at a time.
//
//   build/benchmarks/verify_benchmark
//
// items_per_second counts the words of the text; every reported word means
// one more call, as it does for a host.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/GeneratedLexicon.h"
#include "benchmarks/HostSession.h"
#include "engine/BuildLanguage.h"
#include "include/SpellerInterface.h"

namespace {

constexpr size_t lexiconWords = 500000;
constexpr size_t sentenceWords = 12;
constexpr size_t sentencesPerParagraph = 8;
constexpr size_t paragraphs = 200;

char16_t ToUpperAscii(char16_t u) { return u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - 32) : u; }

struct Text {
  std::u16string units;
  std::vector<std::pair<uint32_t, uint32_t>> sentences, paragraphs;  // start, length
  size_t words = 0;
};

Text MakeText(const std::vector<std::u16string>& words) {
  std::mt19937 random(7);
  Text text;
  for (size_t p = 0; p < paragraphs; ++p) {
    const auto paragraphStart = static_cast<uint32_t>(text.units.size());
    for (size_t s = 0; s < sentencesPerParagraph; ++s) {
      const auto sentenceStart = static_cast<uint32_t>(text.units.size());
      for (size_t w = 0; w < sentenceWords; ++w) {
        std::u16string word = words[random() % words.size()];
        if (random() % 10 == 0) word[random() % word.size()] = u'x';  // a misspelling
        if (w == 0) word[0] = ToUpperAscii(word[0]);
        text.units += word;
        text.units += w + 1 == sentenceWords ? u". " : u" ";
        ++text.words;
      }
      text.sentences.emplace_back(sentenceStart, static_cast<uint32_t>(text.units.size()) - sentenceStart);
    }
    text.units += u"\n";
    text.paragraphs.emplace_back(paragraphStart, static_cast<uint32_t>(text.units.size()) - paragraphStart);
  }
  return text;
}

// The generated lexicon, written once for the run.
const std::u16string& LexiconPath() {
  static const GeneratedLexiconFile file =
      WriteGeneratedLexicon(GenerateWords(lexiconWords), BuildLanguage, TailSharing::Shared, "verify.lex");
  return file.path;
}

void Verify(benchmark::State& state, bool byParagraph) {
  static const Text text = MakeText(GenerateWords(lexiconWords));
  HostSession speller(LexiconPath());
  if (!speller.opened) {
    state.SkipWithError("the lexicon does not open");
    return;
  }
  const auto& ranges = byParagraph ? text.paragraphs : text.sentences;
  for (auto _ : state) {
    for (const auto& [start, length] : ranges) {
      if (speller.CheckRange(text.units.data(), static_cast<uint32_t>(text.units.size()), start, length, true) < 0) {
        state.SkipWithError("a check failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.words));
}

void VerifyBySentence(benchmark::State& state) { Verify(state, false); }
void VerifyByParagraph(benchmark::State& state) { Verify(state, true); }
BENCHMARK(VerifyBySentence)->Unit(benchmark::kMillisecond);
BENCHMARK(VerifyByParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
