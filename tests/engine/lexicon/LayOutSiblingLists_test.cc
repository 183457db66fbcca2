// The node order of a loaded word trie: the order in which a walk from the
// root places sibling lists, each list whole and next to its own nodes,
// the lists below its first node after it, then those below its second; a
// shared tail where the walk first reaches it; and the nodes that the root
// does not reach (its own siblings and what lies below them) behind, in
// stream order. Streams whose links name a tail below an ancestor of the
// linking list, which a writer that shares tails does produce, are where a
// loader that follows the stream's order instead goes wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/WordTrie.h"
#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"
#include "tests/engine/lexicon/TrieWords.h"
#include "tests/engine/lexicon/WordTrieTestSupport.h"
#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

using trieStreams::Items;
using trieStreams::Section;
using trieWords::WordValues;

// The nodes of the trie in the order in which the walk places them.
std::vector<uint32_t> WalkOrder(const WordTrie& trie) {
  const uint32_t count = trie.NodesInUse();
  std::vector<bool> placed(count);
  std::vector<uint32_t> order;
  auto placeFrom = [&](uint32_t seed) {
    placed[seed] = true;
    order.push_back(seed);
    std::vector<uint32_t> pending{seed};
    while (!pending.empty()) {
      const TrieNode& parent = trie.Node(pending.back());
      pending.pop_back();
      if (parent.IsTerminal()) continue;
      const size_t first = order.size();
      for (uint32_t child = parent.firstChild; child != noNode && !placed[child]; child = trie.Node(child).nextSibling) {
        placed[child] = true;
        order.push_back(child);
      }
      for (size_t i = order.size(); i > first; --i) pending.push_back(order[i - 1]);
    }
  };
  if (count == 0) return order;
  placeFrom(trie.Root());
  for (uint32_t node = 0; node < count; ++node)
    if (!placed[node]) placeFrom(node);
  return order;
}

// Words of one to four syllables, those whose number the filter keeps: the
// same endings at many depths, so that the writer shares tails across
// levels.
std::vector<TrieWord> SyllableWords(uint32_t keepEvery) {
  const std::u16string syllables[] = {u"a", u"ki", u"\u010Da", u"s\u00E1", u"-n", u"ut", u"\u014Bo"};
  const uint32_t kinds = std::size(syllables);
  std::set<std::u16string> seen;
  std::vector<TrieWord> words;
  uint32_t number = 0;
  for (uint32_t length = 1, combinations = kinds; length <= 4; ++length, combinations *= kinds) {
    for (uint32_t pick = 0; pick < combinations; ++pick) {
      if (++number % keepEvery == 0) continue;
      std::u16string form;
      for (uint32_t rest = pick, i = 0; i < length; ++i, rest /= kinds) form += syllables[rest % kinds];
      if (seen.insert(form).second) words.push_back({form, static_cast<uint16_t>(number % 3)});
    }
  }
  return words;
}

class WordTrieLayoutTest : public FileTest {
 protected:
  ResultCode Load(const Bytes& section) {
    auto stream = OpenBytes(folder, section);
    if (!stream) return ResultBadArgument;
    return trie.Load(*stream);
  }

  void ExpectWalkOrder(uint32_t nodes) const {
    std::vector<uint32_t> identity(nodes);
    std::iota(identity.begin(), identity.end(), 0u);
    EXPECT_EQ(trie.NodesInUse(), nodes);
    EXPECT_EQ(trie.Capacity(), nodes);
    EXPECT_EQ(trie.Root(), 0u);
    EXPECT_EQ(WalkOrder(trie), identity);
  }

  FlagTable flags;
  WordTrie trie{flags};
};

TEST_F(WordTrieLayoutTest, WrittenTriesLieInWalkOrder) {
  // The last set ends the root's list in the tail below "ab", which the
  // writer links to from there.
  const std::vector<std::vector<TrieWord>> wordSets = {
      SyllableWords(2), SyllableWords(5), SyllableWords(1000),
      {{u"abc", 1}, {u"abd", 0}, {u"abe", 2}, {u"ac", 1}, {u"d", 0}, {u"e", 2}}};
  for (const std::vector<TrieWord>& words : wordSets) {
    for (const TailSharing sharing : {TailSharing::None, TailSharing::Shared}) {
      SCOPED_TRACE(testing::Message() << words.size() << " words, shared " << (sharing == TailSharing::Shared));
      FlagTableWriter table;
      table.Add(ParseFlagEntry("WI"));
      const NodeStream nodes = WriteNodeStream(words, sharing);
      ASSERT_EQ(Load(WriteWordTrieSection(table, nodes)), ResultOk);
      ExpectWalkOrder(nodes.nodeCount);
      WordValues expected;
      for (const TrieWord& word : words) expected.emplace(word.form, word.value);
      EXPECT_EQ(trieWords::Collect(trie), expected);
    }
  }
}

TEST_F(WordTrieLayoutTest, ATailBelowAnAncestorGoesWithTheAncestorsList) {
  // '+' 0 { 'a' 1 { 'b' 2 { 'c' 3 { terminal 4 } 'd' 5 { terminal 6 } } } link 5 }:
  // the root's list takes d, which the walk reaches from there first, and
  // b's list keeps its link to it.
  ASSERT_EQ(Load(Section(7, Items()
                                .Node(u'+')
                                .Node(u'a')
                                .Node(u'b')
                                .Node(u'c')
                                .Terminal(0)
                                .End()
                                .Node(u'd')
                                .Terminal(1)
                                .End(3)
                                .Link(5)
                                .End()
                                .bytes)),
            ResultOk);
  ExpectWalkOrder(7);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"abc", 0}, {u"abd", 1}, {u"d", 1}}));
  const TrieNode& d = trie.Node(2);
  EXPECT_EQ(d.code, u'd');
  EXPECT_EQ(trie.Node(trie.Node(trie.Node(1).firstChild).firstChild).nextSibling, 2u);
}

TEST_F(WordTrieLayoutTest, NodesTheRootDoesNotReachAreKeptBehindInStreamOrder) {
  // The root's list goes on with '/' 3 { 'b' 4 { link 2 } }, '0' 5, and a
  // link to 'a' 1: nothing of it is reached from the root, all of it is
  // kept, each with its links.
  ASSERT_EQ(Load(Section(6, Items()
                                .Node(u'+')
                                .Node(u'a')
                                .Terminal(0)
                                .End(2)
                                .Node(u'/')
                                .Node(u'b')
                                .Link(2)
                                .End()
                                .Node(u'0')
                                .End()
                                .Link(1)
                                .bytes)),
            ResultOk);
  ExpectWalkOrder(6);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"a", 0}}));
  // The root, a, its terminal, then '/', b, '0'.
  const std::u16string codes = {u'+', u'a', 0, u'/', u'b', u'0'};
  for (uint32_t n = 0; n < 6; ++n) EXPECT_EQ(trie.Node(n).code, codes[n]) << n;
  EXPECT_EQ(trie.Node(0).nextSibling, 3u);
  EXPECT_EQ(trie.Node(3).nextSibling, 5u);
  EXPECT_EQ(trie.Node(5).nextSibling, 1u);
  EXPECT_EQ(trie.Node(4).firstChild, 2u);
}

}  // namespace
