#include "tools/lexicon-writer/TrieWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/tools/lexicon-writer/NodeStreamDecoder.h"

namespace {

// Masked codes, as the stream stores them.
#define ROOT 0x71, 0x98     // '+'
#define END 0xDA, 0x43      // NodeListEnd
#define LINK 0xDB, 0x42     // NodeLink, then a 24-bit index
#define TERM 0x5A, 0xC3     // a terminal, then a 16-bit value
#define A 0x3B, 0x62
#define B 0x38, 0x61
#define C 0x39, 0x60

struct StreamCase {
  const char* name;
  std::vector<TrieWord> words;
  TailSharing sharing;
  Bytes expected;
  uint32_t nodeCount;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class NodeStreamBytes : public testing::TestWithParam<StreamCase> {};

TEST_P(NodeStreamBytes, AreTheListsInPreOrder) {
  const StreamCase& c = GetParam();
  const NodeStream stream = WriteNodeStream(c.words, c.sharing);
  EXPECT_EQ(stream.bytes, c.expected);
  EXPECT_EQ(stream.nodeCount, c.nodeCount);
}

INSTANTIATE_TEST_SUITE_P(
    TinyLists, NodeStreamBytes,
    testing::Values(
        // The root alone, its child list empty.
        StreamCase{"Empty", {}, TailSharing::Shared, {ROOT, END, END}, 1},
        // The terminal comes first, whatever order the words come in.
        StreamCase{"TerminalFirst",
                   {{u"ab", 2}, {u"a", 1}},
                   TailSharing::Shared,
                   {ROOT, A, TERM, 0, 1, B, TERM, 0, 2, END, END, END, END},
                   5},
        // b's list [T1] is closed when c needs the same list: c links to node 3.
        StreamCase{"WholeListShared",
                   {{u"ac", 1}, {u"ab", 1}},
                   TailSharing::Shared,
                   {ROOT, A, B, TERM, 0, 1, END, C, LINK, 0, 0, 3, END, END, END},
                   5},
        StreamCase{"WholeListUnshared",
                   {{u"ac", 1}, {u"ab", 1}},
                   TailSharing::None,
                   {ROOT, A, B, TERM, 0, 1, END, C, TERM, 0, 1, END, END, END, END},
                   6},
        // Other values, other lists: nothing to share.
        StreamCase{"ValuesDiffer",
                   {{u"ab", 1}, {u"ac", 2}},
                   TailSharing::Shared,
                   {ROOT, A, B, TERM, 0, 1, END, C, TERM, 0, 2, END, END, END, END},
                   6},
        // The root's list [a, b] ends in the tail [b -> T0] that a's list
        // closed before: the root's list links to node 2 after a.
        StreamCase{"ListTailShared",
                   {{u"ab", 0}, {u"b", 0}},
                   TailSharing::Shared,
                   {ROOT, A, B, TERM, 0, 0, END, END, LINK, 0, 0, 2, END},
                   4},
        StreamCase{"ListTailUnshared",
                   {{u"ab", 0}, {u"b", 0}},
                   TailSharing::None,
                   {ROOT, A, B, TERM, 0, 0, END, END, B, TERM, 0, 0, END, END, END},
                   6}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

// Words over a small alphabet, so that tails repeat often, with values
// from a small set and hyphens as the engine stores them.
std::vector<TrieWord> GeneratedWords(unsigned seed, size_t count) {
  std::mt19937 random(seed);
  const std::u16string alphabet = u"abc-\u00E1\u0161";
  std::map<std::u16string, uint16_t> unique;
  while (unique.size() < count) {
    std::u16string word;
    const size_t length = 1 + random() % 7;
    for (size_t i = 0; i < length; ++i) word.push_back(alphabet[random() % alphabet.size()]);
    unique.emplace(word, static_cast<uint16_t>(random() % 3));
  }
  std::vector<TrieWord> words;
  for (const auto& [form, value] : unique) words.push_back({form, value});
  std::shuffle(words.begin(), words.end(), random);
  return words;
}

TEST(NodeStream, HoldsExactlyTheWordsGivenWithAndWithoutSharing) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<TrieWord> words = GeneratedWords(seed, 400);
    std::map<std::u16string, uint16_t> expected;
    for (const TrieWord& w : words) expected[w.form] = w.value;

    const NodeStream shared = WriteNodeStream(words, TailSharing::Shared);
    const NodeStream full = WriteNodeStream(words, TailSharing::None);
    const NodeStreamDecoder sharedTrie(shared.bytes, 0, shared.bytes.size());
    const NodeStreamDecoder fullTrie(full.bytes, 0, full.bytes.size());
    ASSERT_EQ(sharedTrie.failure, "") << "seed " << seed;
    ASSERT_EQ(fullTrie.failure, "") << "seed " << seed;
    EXPECT_EQ(sharedTrie.Words(), expected);
    EXPECT_EQ(fullTrie.Words(), expected);
    EXPECT_EQ(sharedTrie.nodes.size(), shared.nodeCount);
    EXPECT_EQ(fullTrie.nodes.size(), full.nodeCount);

    // Every tail is written once: as many nodes below the root as the tree
    // has distinct tails.
    EXPECT_EQ(shared.nodeCount - 1, fullTrie.DistinctTails());
    EXPECT_LT(shared.bytes.size(), full.bytes.size());
  }
}

TEST(NodeStream, RefusesDuplicatesAndWordsItCannotHold) {
  const std::vector<TrieWord> duplicates = {{u"ab", 0}, {u"b", 0}, {u"ab", 1}};
  try {
    WriteNodeStream(duplicates, TailSharing::Shared);
    FAIL() << "no error";
  } catch (const DuplicateWordError& e) {
    EXPECT_EQ(e.first, 0u);
    EXPECT_EQ(e.second, 2u);
  }

  for (const std::u16string& form : {std::u16string(), std::u16string(maxStoredWordLength + 1, u'a'),
                                     std::u16string(u"a\u0080"), std::u16string(u"a\u0081"),
                                     std::u16string(1, u'\0')}) {
    EXPECT_NE(TrieWordFault(form), "");
    const std::vector<TrieWord> words = {{form, 0}};
    EXPECT_THROW(WriteNodeStream(words, TailSharing::Shared), LexiconInputError);
  }
  EXPECT_EQ(TrieWordFault(std::u16string(maxStoredWordLength, u'a')), "");
}

}  // namespace
