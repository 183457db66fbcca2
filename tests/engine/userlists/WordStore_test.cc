// The word store of a word list's suggestion run: one word at a time in a
// chain below the root, the pool growing for longer words, the default
// analysis behind every word, and no memory.
#include "engine/userlists/WordStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "tests/engine/AllocationLimit.h"
#include "tests/engine/lexicon/TrieWords.h"

namespace {

using trieWords::WordValues;

uint32_t Store(WordTrie& store, const std::u16string& word) {
  // Passes on what StoreWord returns: the word's length plus one, or 0 when the word was not
  // stored.
  return store.StoreWord(word.data(), static_cast<uint32_t>(word.size()));
}

TEST(WordStore, GrowsOnlyForWordsOfFourUnitsOrMore) {
  FlagTable flags;
  WordStore store(flags, wordStoreCapacity);
  ASSERT_EQ(store.Capacity(), 15u);
  EXPECT_EQ(store.Node(store.Root()).code, u'+');

  EXPECT_EQ(Store(store, u"abc"), 4u);
  EXPECT_EQ(store.Capacity(), 15u);
  EXPECT_EQ(trieWords::Collect(store), (WordValues{{u"abc", 0}}));

  // The pool is kept above the word's length plus 11. For abc, 3 + 11 = 14 is below 15, so the
  // pool stays; for abcd, 15 is not below 15, so the pool grows to 20.
  EXPECT_EQ(Store(store, u"abcd"), 5u);
  EXPECT_EQ(store.Capacity(), 20u);
  EXPECT_EQ(trieWords::Collect(store), (WordValues{{u"abcd", 0}}));
  EXPECT_EQ(store.Node(store.Root()).code, u'+');
}

TEST(WordStore, TheEmptyWordIsTheTerminalRightBelowTheRoot) {
  FlagTable flags;
  WordStore store(flags, wordStoreCapacity);
  // The empty word takes one node, a terminal with value 0 as the root's first child, so the store
  // is not empty.
  EXPECT_EQ(Store(store, u""), 1u);
  const TrieNode& first = store.Node(store.Node(store.Root()).firstChild);
  EXPECT_TRUE(first.IsTerminal());
  EXPECT_EQ(first.Value(), 0);
  EXPECT_FALSE(store.IsEmpty());
  EXPECT_EQ(trieWords::Collect(store), (WordValues{{u"", 0}}));
}

TEST(WordStore, HoldsOnlyTheLastWordStored) {
  FlagTable flags;
  WordStore store(flags, wordStoreCapacity);
  // A fixed seed repeats the same 300 words, 0 to 60 units long, on every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> length(0, 60);
  std::uniform_int_distribution<int> letter(u'a', u'z');
  uint32_t capacity = store.Capacity();
  for (int i = 0; i < 300; ++i) {
    std::u16string word(length(random), u'a');
    for (char16_t& u : word) u = static_cast<char16_t>(letter(random));
    ASSERT_EQ(Store(store, word), word.size() + 1);
    EXPECT_EQ(trieWords::Collect(store), (WordValues{{word, 0}}));
    EXPECT_GE(store.Capacity(), capacity);  // never shrinks
    // The margin of 11 nodes above the length holds after every word, whatever the word before it
    // was.
    EXPECT_GT(store.Capacity(), word.size() + 11);
    capacity = store.Capacity();
  }
}

TEST(WordStore, EveryWordHasTheDefaultAnalysis) {
  FlagTable flags;
  ASSERT_TRUE(flags.Reserve(5));  // whatever the table held is replaced
  WordStore store(flags, wordStoreCapacity);
  // After construction the table holds one entry, index 0, whatever Reserve had made room for.
  ASSERT_EQ(flags.Count(), 1);
  EXPECT_EQ(&store.Flags(), &flags);
  AnalysisList list;
  ASSERT_EQ(flags.Expand(0, list, false), 1);
  EXPECT_EQ(list.listEntries[0], (AnalysisEntry{PackFlagWords(CategoryW | FlagI, 0), 0, 0}));
  EXPECT_TRUE(list.IsFinal());
}

TEST(WordStore, ResetChainLinksThePoolIntoOneChain) {
  FlagTable flags;
  WordStore store(flags, 6);
  // In a pool of 6 nodes, each node's first child is the next one and none has a sibling, so the
  // pool forms one chain ending in a terminal at node 5.
  for (uint32_t i = 0; i + 1 < store.Capacity(); ++i) {
    EXPECT_EQ(store.Node(i).firstChild, i + 1);
    EXPECT_EQ(store.Node(i).nextSibling, noNode);
  }
  EXPECT_TRUE(store.Node(5).IsTerminal());
  EXPECT_EQ(store.Node(5).Value(), 0);
  EXPECT_EQ(store.Node(5).nextSibling, noNode);

  // A pool of one node is a terminal root: an empty trie, not a loop.
  WordStore tiny(flags, 1);
  EXPECT_TRUE(tiny.IsEmpty());
  EXPECT_TRUE(trieWords::Collect(tiny).empty());
}

TEST(WordStore, NoMemoryForThePoolGivesZero) {
  FlagTable flags;
  const std::u16string ab = u"ab", ba = u"ba", longWord(30, u'x');
  {
    std::unique_ptr<WordStore> bare;
    uint32_t stored;
    {
      testing_memory::AllocationLimit limit(1);  // the store object only
      bare = std::make_unique<WordStore>(flags, wordStoreCapacity);
      stored = Store(*bare, ab);
    }
    // Neither the pool nor the flag table got memory: no capacity, no flag entries, and the word
    // is refused with 0.
    EXPECT_EQ(bare->Capacity(), 0u);
    EXPECT_EQ(flags.Count(), 0);
    EXPECT_TRUE(bare->IsEmpty());
    EXPECT_EQ(stored, 0u);
    EXPECT_TRUE(trieWords::Collect(*bare).empty());
  }
  WordStore store(flags, wordStoreCapacity);
  ASSERT_EQ(Store(store, ab), 3u);
  uint32_t fitting, growing;
  {
    testing_memory::AllocationLimit limit(0);
    fitting = Store(store, ba);  // nothing to allocate
    // Thirty units need a pool above 30 + 11 = 41 nodes, so the store must grow, and with no
    // memory the word is refused with 0.
    growing = Store(store, longWord);
  }
  EXPECT_EQ(fitting, 3u);
  EXPECT_EQ(growing, 0u);
  // The store tries again with the next word.
  EXPECT_EQ(Store(store, u"cd"), 3u);
  EXPECT_EQ(trieWords::Collect(store), (WordValues{{u"cd", 0}}));
}

TEST(WordStore, AWordLongerThanAnyPoolIsRefusedWithoutAllocating) {
  FlagTable flags;
  WordStore store(flags, wordStoreCapacity);
  const char16_t unit = u'a';
  testing_memory::AllocationLimit limit(0);
  // Both lengths, the second being trieNodeLimit itself, give 0 while no allocation is allowed, so
  // the length is refused before any growth is tried.
  EXPECT_EQ(store.StoreWord(&unit, 0xFFFFFFF0u), 0u);
  EXPECT_EQ(store.StoreWord(&unit, trieNodeLimit), 0u);
}

}  // namespace
