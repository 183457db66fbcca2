// The sample lexicons of the demonstration compile and load through the
// engine, with the words, hyphens and analyses the sample texts rely on.
// The engine loads only its build's language, so each build of these tests
// loads its own sample and checks that the other one is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/BuildLanguage.h"
#include "engine/lexicon/MainLexicon.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tools/lexicon-writer/SourceError.h"

namespace {

struct Sample {
  const char* file;
  uint32_t language;
  std::u16string hyphenated;  // stored form: "-" a hyphenation point
  std::u16string realHyphen;  // stored form: "--" a real hyphen
  std::u16string forbidden;   // a compound the lexicon rejects outright
};

const Sample samples[] = {
    {"lule.lexsrc", 0x143B, u"sk\u00E5vl-l\u00E5", u"e--girjje", u"m\u00E1nn\u00E1sk\u00E5vll\u00E5"},
    {"northern.lexsrc", 0x043B, u"skuv-la", u"e--poasta", u"m\u00E1nn\u00E1skuvla"},
};

void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.file; }

std::string ReadSource(const char* file) {
  std::ifstream in(std::string(VORPEL_SAMPLES) + "/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The analysis reference of a stored word, or -1 when the trie lacks it.
long Lookup(const WordTrie& trie, const std::u16string& word) {
  uint32_t level = trie.Node(trie.Root()).firstChild;
  for (const char16_t unit : word) {
    uint32_t n = level;
    while (n != noNode && (trie.Node(n).IsTerminal() || trie.Node(n).code != unit)) n = trie.Node(n).nextSibling;
    if (n == noNode) return -1;
    level = trie.Node(n).firstChild;
  }
  for (uint32_t n = level; n != noNode; n = trie.Node(n).nextSibling)
    if (trie.Node(n).IsTerminal()) return trie.Node(n).Value();
  return -1;
}

class SampleLexicon : public testing::TestWithParam<Sample> {
 protected:
  TempFolder folder;
};

TEST_P(SampleLexicon, CompilesAndLoadsWithItsWords) {
  const Sample& sample = GetParam();
  const std::string source = ReadSource(sample.file);
  ASSERT_FALSE(source.empty()) << sample.file << " is missing";
  Bytes file;
  try {
    file = CompileLexiconSource(source, sample.file, {});
  } catch (const SourceError& error) {
    FAIL() << error.what();
  }
  folder.Write("sample.lex", std::string(file.begin(), file.end()));

  MainLexicon lexicon;
  const std::u16string path = folder.Wide("sample.lex");
  const bool ownLanguage = sample.language == BuildLanguage;
  ASSERT_EQ(lexicon.Load(path.c_str(), 0), ownLanguage ? ResultOk : ResultLanguageMismatch);
  if (!ownLanguage) return;
  EXPECT_EQ(lexicon.GetLanguage(), sample.language);
  EXPECT_NE(lexicon.Rules().InitialState(), nullptr);

  const WordTrie& trie = lexicon.Trie();
  EXPECT_GE(Lookup(trie, sample.hyphenated), 0);
  EXPECT_GE(Lookup(trie, sample.realHyphen), 0);
  // Found only with its hyphenation point, never as plain letters.
  std::u16string plain = sample.hyphenated;
  std::erase(plain, u'-');
  EXPECT_EQ(Lookup(trie, plain), -1);

  const long forbidden = Lookup(trie, sample.forbidden);
  ASSERT_GE(forbidden, 0);
  const uint32_t code = lexicon.Flags().Entry(static_cast<int>(forbidden)).code;
  EXPECT_EQ(code >> 16 & 0x0100u, 0x0100u) << "may end a word";
  EXPECT_EQ(code & 0x1000u, 0x1000u) << "and is rejected when it does";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLexicon, testing::ValuesIn(samples),
                         [](const testing::TestParamInfo<Sample>& info) {
                           return info.param.language == 0x143B ? "Lule" : "Northern";
                         });

}  // namespace
