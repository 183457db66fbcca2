// Compiled lexicons loaded by the engine hold exactly the words of their
// source, with tails shared or not.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "engine/lexicon/MainLexicon.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tools/lexicon-writer/HostForm.h"

namespace {

struct GeneratedSource {
  std::string text;
  std::map<std::u16string, uint16_t> stored;  // what the trie must hold
};

// Words of random syllables joined directly, at a hyphenation point or by
// a real hyphen, each with one of three flag entries.
GeneratedSource Generate(unsigned seed, size_t count) {
  const std::u16string syllables[] = {u"ba",  u"bi",       u"ga",   u"guo", u"l\u00E1", u"lle", u"\u0161a",
                                      u"d\u0111", u"\u014Bo", u"ri",   u"ka",  u"t\u00E1", u"i",   u"\u017Eu"};
  std::mt19937 random(seed);
  GeneratedSource source;
  source.text = "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI 3 4\nverb VI\nopen N-/N!\n[words]\n";
  while (source.stored.size() < count) {
    std::u16string host, stored;
    // Each word has one to four syllables. At each join a quarter of the draws add a hyphenation
    // point, stored as '-', a quarter add a real hyphen, stored as '--', and the rest join
    // directly.
    const size_t parts = 1 + random() % 4;
    for (size_t i = 0; i < parts; ++i) {
      if (i > 0) {
        switch (random() % 4) {
          case 0: host += u'\u00AD'; stored += u'-'; break;
          case 1: host += u'-'; stored += u"--"; break;
          default: break;
        }
      }
      const std::u16string& syllable = syllables[random() % std::size(syllables)];
      host += syllable;
      stored += syllable;
    }
    // The value indexes one of the three [flags] entries, from 0 to 2.
    const auto value = static_cast<uint16_t>(random() % 3);
    // Only a stored form not yet seen goes into the text, so the source never repeats a word, and
    // the loop runs until count distinct forms exist.
    if (source.stored.emplace(stored, value).second)
      source.text += EncodeUtf8(host) + " " + std::to_string(value) + "\n";
  }
  // This declares one state, start, that loops on 'A' and holds a rule for the pattern "A".
  // \xC3\x81 is the UTF-8 of U+00C1, the replacement checked after loading.
  source.text += "[rules]\nstate start\non A start\nrule 0 A\nalt 0 \xC3\x81 1 6 start 0\n";
  return source;
}

void CollectWords(const WordTrie& trie, uint32_t first, std::u16string& path, std::map<std::u16string, uint16_t>& out,
                  size_t& duplicates) {
  // Walks one sibling list. A terminal ends a word, so the path built so far is recorded with its
  // value, while a non-terminal adds its code and descends.
  for (uint32_t n = first; n != noNode; n = trie.Node(n).nextSibling) {
    const TrieNode& node = trie.Node(n);
    if (node.IsTerminal()) {
      // A path already collected counts as a duplicate and keeps its first value.
      duplicates += !out.emplace(path, node.Value()).second;
      continue;
    }
    path.push_back(static_cast<char16_t>(node.code));
    CollectWords(trie, node.firstChild, path, out, duplicates);
    path.pop_back();
  }
}

}  // namespace

// Outside the unnamed namespace: found by argument lookup for the enum.
void PrintTo(TailSharing sharing, std::ostream* os) { *os << (sharing == TailSharing::Shared ? "shared" : "full"); }

namespace {

class LexiconRoundTrip : public testing::TestWithParam<TailSharing> {
 protected:
  TempFolder folder;
};

TEST_P(LexiconRoundTrip, TheLoadedTrieHoldsExactlyTheSourceWords) {
  // Both seeds use one folder, and each pass overwrites main.lex before loading it.
  for (unsigned seed : {7u, 8u}) {
    const GeneratedSource source = Generate(seed, 3000);
    const Bytes file = CompileLexiconSource(source.text, "generated.lex", {GetParam()});
    folder.Write("main.lex", std::string(file.begin(), file.end()));

    MainLexicon lexicon;
    const std::u16string path = folder.Wide("main.lex");
    ASSERT_EQ(lexicon.Load(path.c_str(), 0), ResultOk);

    const WordTrie& trie = lexicon.Trie();
    ASSERT_FALSE(trie.IsEmpty());
    std::map<std::u16string, uint16_t> words;
    std::u16string prefix;
    size_t duplicates = 0;
    // Starting at the root's first child keeps the root's own code out of every path.
    CollectWords(trie, trie.Node(trie.Root()).firstChild, prefix, words, duplicates);
    EXPECT_EQ(duplicates, 0u);
    EXPECT_EQ(words, source.stored);

    // The three entries come from the [flags] lines in order, and entry 0 is the noun line, whose
    // last number 4 becomes penaltyB.
    ASSERT_EQ(lexicon.Flags().Count(), 3);
    EXPECT_EQ(lexicon.Flags().Entry(0).code, 0x01010000u);
    EXPECT_EQ(lexicon.Flags().Entry(0).penaltyB, 4);
    EXPECT_EQ(lexicon.Flags().Entry(2).code, 0x10011001u);

    const RuleState* start = lexicon.Rules().InitialState();
    EXPECT_EQ(std::u16string(start->letters), u"A");
    // The state moves to itself on 'A', as its on line says.
    EXPECT_EQ(RuleState::Next(start, u'A'), start);
    ASSERT_NE(start->firstRule, nullptr);
    EXPECT_EQ(std::u16string(start->firstRule->pattern), u"A");
    EXPECT_EQ(std::u16string(start->firstRule->firstAlternative->replacement), u"\u00C1");
  }
}

INSTANTIATE_TEST_SUITE_P(Sharing, LexiconRoundTrip, testing::Values(TailSharing::Shared, TailSharing::None),
                         [](const testing::TestParamInfo<TailSharing>& info) {
                           // Names the instances SharedTails and FullLists rather than by the
                           // enum's value.
                           return info.param == TailSharing::Shared ? "SharedTails" : "FullLists";
                         });

TEST(LexiconRoundTripNodes, SharingLoadsFewerNodes) {
  TempFolder folder;
  const GeneratedSource source = Generate(9, 2000);
  uint32_t nodes[2];
  // Index 0 compiles with shared tails and index 1 without, both from the same source.
  for (int i = 0; i < 2; ++i) {
    const Bytes file =
        CompileLexiconSource(source.text, "generated.lex", {i == 0 ? TailSharing::Shared : TailSharing::None});
    folder.Write("main.lex", std::string(file.begin(), file.end()));
    MainLexicon lexicon;
    const std::u16string path = folder.Wide("main.lex");
    ASSERT_EQ(lexicon.Load(path.c_str(), 0), ResultOk);
    nodes[i] = lexicon.Trie().NodesInUse();
  }
  // The same words must load into fewer nodes with shared tails than with full lists.
  EXPECT_LT(nodes[0], nodes[1]);
}

}  // namespace
