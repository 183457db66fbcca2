// Loading a word trie from a "WRDT" section: the words that a loaded trie
// holds, its first-letter and letter-pair indexes and the stream position
// it leaves, and the damaged and hostile sections that must fail the load
// without a crash, a cycle, a deep path or stale content.
#include "engine/lexicon/WordTrie.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/lexicon/FlagTable.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"
#include "tests/engine/lexicon/TrieWords.h"
#include "tests/engine/lexicon/WordTrieTestSupport.h"
#include "tests/platform/FileFailures.h"
#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

using trieStreams::Chain;
using trieStreams::Items;
using trieStreams::Section;
using trieWords::WordValues;

// Pairs a section's bytes with the node count the writer reported, so a test can compare that
// count with NodesInUse after the load.
struct WrittenSection {
  Bytes bytes;
  uint32_t nodeCount;
};

// The two-entry flag table is why the loaded trie's Flags().Count() is expected to be 2; the node
// count comes from the writer's stream, not from counting words.
WrittenSection WordsSection(const std::vector<TrieWord>& words, TailSharing sharing) {
  FlagTableWriter table;
  table.Add(ParseFlagEntry("WI"));
  table.Add(ParseFlagEntry("NI 3 4"));
  const NodeStream nodes = WriteNodeStream(words, sharing);
  return {WriteWordTrieSection(table, nodes), nodes.nodeCount};
}

// A multimap keyed by form, matching what Collect returns: equality means each word is reached by
// exactly one path with its own value, since an extra path through a shared tail would add a
// second entry.
WordValues ExpectedValues(const std::vector<TrieWord>& words) {
  WordValues out;
  for (const TrieWord& word : words) out.emplace(word.form, word.value);
  return out;
}

// Draws count distinct forms over an alphabet with a hyphen and non-ASCII units; values alternate
// 0, 1, 0 in the order words are accepted, and repeated forms are dropped and redrawn, so the loop
// can run past count draws.
std::vector<TrieWord> RandomWords(uint32_t seed, size_t count, size_t maxLength) {
  std::mt19937 random(seed);
  const std::u16string alphabet = u"abcdeklmnorstu-\u010D\u0161\u014B\u00E1";
  std::uniform_int_distribution<size_t> length(1, maxLength);
  std::uniform_int_distribution<size_t> letter(0, alphabet.size() - 1);
  std::set<std::u16string> seen;
  std::vector<TrieWord> words;
  while (words.size() < count) {
    std::u16string form;
    // The length is drawn once, in the loop's initializer, and units are appended until the form
    // reaches it.
    for (size_t n = length(random); form.size() < n;) form += alphabet[letter(random)];
    if (seen.insert(form).second) words.push_back({form, static_cast<uint16_t>(words.size() % 2)});
  }
  return words;
}

// Runs body on a thread whose stack is small against the recursion a deep
// trie would need.
void OnSmallStack(const std::function<void()>& body) {
  // The body runs on a new thread with a 256 KiB stack; pthread_join waits for it, so the
  // references the body captures stay alive for the whole run.
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer pthread_create takes; it
  // casts the argument back and calls the body.
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

class WordTrieTest : public FileTest {
 protected:
  // Loads into the fixture's own trie; LoadInto lets a test name another target.
  ResultCode Load(const Bytes& section) { return LoadInto(trie, section); }

  ResultCode LoadInto(WordTrie& target, const Bytes& section) {
    // If the bytes cannot be opened as a stream, the failure is recorded and ResultBadArgument is
    // returned, a code no test here expects, so the test also fails on the result.
    auto stream = OpenBytes(folder, section);
    if (!stream) {
      ADD_FAILURE() << "no stream";
      return ResultBadArgument;
    }
    return target.Load(*stream);
  }

  // The trie as a failed load must leave it: nothing in it.
  void ExpectNothingHeld() const {
    // Checks emptiness four ways: the empty flag, the node count, the words a walk finds and the
    // first-letter index.
    EXPECT_TRUE(trie.IsEmpty());
    EXPECT_EQ(trie.NodesInUse(), 0u);
    EXPECT_TRUE(trieWords::Collect(trie).empty());
    for (char16_t c = u'a'; c <= u'z'; ++c) EXPECT_EQ(trie.FirstLetter(c), noNode);
  }

  // Every letter's entry is the root's child with that code, or none.
  void ExpectIndexMatchesRoot() const {
    // Only lowercase ASCII letters are checked; because sibling codes rise strictly, at most one
    // root child can match each letter.
    for (char16_t c = u'a'; c <= u'z'; ++c) {
      uint32_t child = noNode;
      if (!trie.IsEmpty())
        for (uint32_t n = trie.Node(trie.Root()).firstChild; n != noNode; n = trie.Node(n).nextSibling)
          if (trie.Node(n).code == c) child = n;
      EXPECT_EQ(trie.FirstLetter(c), child) << static_cast<char>(c);
    }
  }

  // Every pair's entry is the first letter's child for the second, or none;
  // a first letter whose list holds a word end or a stored hyphen, or is
  // empty, is left to the walk, and so is a capital where the root's list
  // holds a word end or a stored hyphen.
  void ExpectPairIndexMatchesTrie() const {
    // child scans a node's sibling list for one code; branches is true for a node with no
    // children, a terminal child (code 0) or a hyphen child, the cases the pair index leaves to
    // the walk.
    auto child = [&](uint32_t node, char16_t code) {
      for (uint32_t n = trie.Node(node).firstChild; n != noNode; n = trie.Node(n).nextSibling)
        if (trie.Node(n).code == code) return n;
      return noNode;
    };
    auto branches = [&](uint32_t node) {
      return trie.Node(node).firstChild == noNode || child(node, 0) != noNode || child(node, u'-') != noNode;
    };
    // Capitals are the codes below u'a'. Example: the fourth word set holds "-", so the root's
    // list has a hyphen child and every capital pair is expected to be pairWalked.
    for (const char16_t from : {u'a', u'A'}) {
      for (char16_t a = from; a < from + 26; ++a) {
        const bool capital = a < u'a';
        const uint32_t first = trie.IsEmpty() ? noNode : child(trie.Root(), a);
        const bool rootWalked = capital && (trie.IsEmpty() || branches(trie.Root()));
        const bool walked = rootWalked || (first != noNode && branches(first));
        for (char16_t b = u'a'; b <= u'z'; ++b) {
          // Otherwise the entry is the second letter's node under the first letter, or noNode when
          // either is missing.
          const uint32_t expected = walked ? WordTrie::pairWalked : first == noNode ? noNode : child(first, b);
          EXPECT_EQ(trie.SecondLetter(a, b), expected) << static_cast<char>(a) << static_cast<char>(b);
        }
      }
    }
  }

  // flags is declared before trie because trie is built with it, and members are initialized in
  // declaration order.
  FlagTable flags;
  WordTrie trie{flags};
};

// Each set is loaded twice, with and without shared tails, into the same trie, so every load also
// has to replace the previous one.
TEST_F(WordTrieTest, HoldsExactlyTheWordsWrittenWithAndWithoutSharedTails) {
  const std::vector<std::vector<TrieWord>> wordSets = {
      {{u"a", 0}},
      {{u"abc", 1}, {u"abd", 0}, {u"b", 1}, {u"ab", 0}},
      {{u"walking", 0}, {u"talking", 1}, {u"walked", 0}, {u"talked", 1}, {u"king", 0}},
      {{u"-", 0}, {u"a-b", 1}, {u"a--b", 0}, {u"ab", 1}},
      {{u"a'b", 0}, {u"ac", 1}, {u"b-c", 0}, {u"c", 1}, {u"cd", 0}, {u"d", 1}, {u"Ab", 0}, {u"B", 1}, {u"C-d", 0}},
      {{u"\u010D\u00E1hci", 1}, {u"\u014Bu", 0}, {u"zebra", 1}, {u"\uFFFF", 0}, {u"A", 1}, {u"\u0100x", 0}},
  };
  for (const auto& words : wordSets) {
    for (const TailSharing sharing : {TailSharing::None, TailSharing::Shared}) {
      SCOPED_TRACE(testing::Message() << "first word of " << words.size() << ", shared "
                                      << (sharing == TailSharing::Shared));
      const WrittenSection section = WordsSection(words, sharing);
      ASSERT_EQ(Load(section.bytes), ResultOk);
      EXPECT_EQ(trieWords::Collect(trie), ExpectedValues(words));
      // The loaded trie uses exactly the nodes the writer wrote, shared or not.
      EXPECT_EQ(trie.NodesInUse(), section.nodeCount);
      EXPECT_EQ(trie.Flags().Count(), 2);
      ExpectIndexMatchesRoot();
      ExpectPairIndexMatchesTrie();
    }
  }
  // The shared form of words with common endings does need fewer nodes.
  const std::vector<TrieWord> endings = wordSets[2];
  EXPECT_LT(WordsSection(endings, TailSharing::Shared).nodeCount, WordsSection(endings, TailSharing::None).nodeCount);
}

// Sections over 3 × 32768 bytes; after each one three more bytes are appended, and the stream must
// stand exactly at the section's end, so the loader must not keep bytes it read ahead past the
// last node.
TEST_F(WordTrieTest, LargeTriesAcrossManyReadAheadBlocksLeaveTheStreamBehindTheNodes) {
  for (const uint32_t seed : {1u, 2u}) {
    const std::vector<TrieWord> words = RandomWords(seed, 6000, 24);
    for (const TailSharing sharing : {TailSharing::None, TailSharing::Shared}) {
      Bytes bytes = WordsSection(words, sharing).bytes;
      ASSERT_GT(bytes.size(), 3u * 32768);
      const size_t sectionSize = bytes.size();
      // These three bytes are not part of the section; the first must still be the next byte read.
      bytes.insert(bytes.end(), {0xA5, 0x5A, 0x01});  // the next section
      auto stream = OpenBytes(folder, bytes);
      ASSERT_NE(stream, nullptr);
      ASSERT_EQ(trie.Load(*stream), ResultOk);
      EXPECT_EQ(stream->Position(), sectionSize);
      EXPECT_EQ(stream->ReadByte(), 0xA5);
      EXPECT_FALSE(stream->Failed());
      EXPECT_EQ(trieWords::Collect(trie), ExpectedValues(words));
      ExpectIndexMatchesRoot();
    }
  }
}

// Three nodes: the '+' root, 'q' and the terminal; End(3) closes the terminal's list, q's list and
// the root's list.
TEST_F(WordTrieTest, SmallSectionLeavesTheStreamAtTheNextByte) {
  Bytes bytes = Section(3, Items().Node(u'+').Node(u'q').Terminal(0).End(3).bytes);
  bytes.push_back(0x77);
  auto stream = OpenBytes(folder, bytes);
  ASSERT_EQ(trie.Load(*stream), ResultOk);
  EXPECT_EQ(stream->ReadByte(), 0x77);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"q", 0}}));
}

// All three cases must hold no words and no index entries, but only the terminal root counts as
// IsEmpty.
TEST_F(WordTrieTest, EmptyTriesHoldNothingAndIndexNothing) {
  struct Case {
    const char* name;
    Bytes section;
  };
  const Case cases[] = {
      {"the stream begins with the list end", Section(1, Items().End().bytes)},
      {"a terminal root whose value is no link", Section(2, Items().Terminal(1).End().bytes)},
      {"a root without children", Section(1, Items().Node(u'+').End(2).bytes)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(c.section), ResultOk);
    EXPECT_TRUE(trieWords::Collect(trie).empty());
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) EXPECT_EQ(trie.FirstLetter(letter), noNode);
  }
  // The trie still holds the last case, a childless root, which is not IsEmpty.
  EXPECT_FALSE(trie.IsEmpty());  // the last one has a root that is no terminal
  ASSERT_EQ(Load(cases[1].section), ResultOk);
  EXPECT_TRUE(trie.IsEmpty());
}

// A valid section is loaded before each case, so ExpectNothingHeld also shows that a failed header
// clears the earlier content.
TEST_F(WordTrieTest, HeaderFaults) {
  const Bytes valid = WordsSection({{u"ab", 0}}, TailSharing::None).bytes;
  Bytes version1 = valid;
  version1[0] = '1';
  // The flag table's two-byte count reads as 256, but the stream ends after a node count and one
  // end item.
  Bytes flagsBeyondTheFile = Section(1, Items().End().bytes, {0x01, 0x00});  // 256 entries, none there
  struct Case {
    const char* name;
    Bytes section;
    ResultCode expected;
  };
  const Case cases[] = {
      {"version byte '1'", version1, ResultBadLexiconFile},
      {"no version byte", {}, ResultBadLexiconFile},
      {"node count 0", Section(0, Items().End().bytes), ResultBadLexiconFile},
      {"flag table larger than the file", flagsBeyondTheFile, ResultBadLexiconFile},
      {"no node count", {'2', 0, 0, 0, 0}, ResultBadLexiconFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(valid), ResultOk);
    EXPECT_EQ(Load(c.section), c.expected);
    ExpectNothingHeld();
  }
}

// Nodes are '+', 'a', the terminal and 'z'; 'z' stands after the root's list closes, so no walk
// reaches it.
TEST_F(WordTrieTest, TheNodeCountIsThePoolsCapacityAndTheStreamMustKeepWithinIt) {
  // 4 nodes in 18 bytes of items. The node after the root in the first list
  // is loaded but never reached.
  const Bytes nodes = Items().Node(u'+').Node(u'a').Terminal(0).End(2).Node(u'z').End(2).bytes;
  ASSERT_EQ(nodes.size(), 18u);
  // Room to spare is no fault, however much, even more than the bytes
  // could describe; the loaded trie keeps only the nodes read.
  for (const uint32_t count : {4u, 10u, 64300u, 0xFFFFFFu}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Load(Section(count, nodes)), ResultOk);
    EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"a", 0}}));
    EXPECT_EQ(trie.NodesInUse(), 4u);
    // Capacity is 4 even when 0xFFFFFF nodes were announced, so the pool is left at the nodes
    // actually read.
    EXPECT_EQ(trie.Capacity(), 4u);
  }
  // A stream that makes more nodes than it announced is refused, rather
  // than read on out of step with its items.
  EXPECT_EQ(Load(Section(3, nodes)), ResultBadLexiconFile);
  ExpectNothingHeld();
}

// Every prefix shorter than the whole, from zero bytes up, must be refused, and each refusal must
// also clear the whole section loaded before.
TEST_F(WordTrieTest, SectionCutShortAnywhereFailsTheLoad) {
  const Bytes whole = WordsSection({{u"abc", 0}, {u"abd", 1}, {u"b", 0}, {u"cab", 1}, {u"cd", 0}},
                                   TailSharing::Shared).bytes;
  ASSERT_EQ(Load(whole), ResultOk);
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(testing::Message() << "cut at " << size << " of " << whole.size());
    EXPECT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size))), ResultBadLexiconFile);
    ExpectNothingHeld();
  }
}

// The cuts fall just before, at and just after the first 32768-byte mark counted from the node
// stream's start, near the second mark, and one and two bytes short of the end.
TEST_F(WordTrieTest, LargeSectionCutShortAtBlockBoundariesFailsTheLoad) {
  const Bytes whole = WordsSection(RandomWords(3, 3000, 20), TailSharing::None).bytes;
  ASSERT_GT(whole.size(), 2u * 32768);
  // 1 + 2 + 2 × 8 + 3 = 22 bytes before the node items, as this sum counts the version, flag table
  // and node count.
  constexpr size_t streamStart = 1 + 2 + 2 * 8 + 3;  // version, flag table, node count
  for (const size_t size : {streamStart + 32767, streamStart + 32768, streamStart + 32769, 2 * 32768 + streamStart,
                            whole.size() - 2, whole.size() - 1}) {
    SCOPED_TRACE(testing::Message() << "cut at " << size);
    EXPECT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size))), ResultBadLexiconFile);
    ExpectNothingHeld();
  }
}

// Indices are '+' 0, 'a' 1, the terminal 2 and 'b' 3; Link(2) gives 'b' the terminal's list, so
// "b" gets value 0 without nodes of its own.
TEST_F(WordTrieTest, LinksOnlyToClosedListsEarlierInTheStream) {
  // '+' 0 { 'a' 1 { terminal 2 } 'b' 3 { link } }: the link makes b's children.
  auto withLink = [](uint32_t index) {
    return Section(4, Items().Node(u'+').Node(u'a').Terminal(0).End().Node(u'b').Link(index).End(2).bytes);
  };
  ASSERT_EQ(Load(withLink(2)), ResultOk);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"a", 0}, {u"b", 0}}));

  struct Case {
    const char* name;
    Bytes section;
  };
  const Case cases[] = {
      {"to a node of the list still open above (a cycle)", withLink(1)},
      {"to the node whose list it is (a cycle)", withLink(3)},
      {"to the root", withLink(0)},
      {"to the next node, not loaded yet", withLink(4)},
      {"far outside the pool", withLink(0xFFFFFE)},
      {"to the index that stands for no node", withLink(0xFFFFFF)},
      {"as the first item of the stream", Section(2, Items().Link(0).bytes)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.section), ResultBadLexiconFile);
    ExpectNothingHeld();
  }
}

// 'b' owns 'c' and then links to the list starting at 'x' (index 2), so its list reads c, x and
// must still rise strictly.
TEST_F(WordTrieTest, SiblingCodesMustRiseStrictlyAcrossLinksToo) {
  // '+' 0 { 'a' 1 { 'x' 2 { terminal 3 } } 'b' 4 { c 5 { terminal 6 } link } }
  auto tailAfter = [](char16_t own) {
    return Section(7, Items().Node(u'+').Node(u'a').Node(u'x').Terminal(0).End(2)
                          .Node(u'b').Node(own).Terminal(1).End().Link(2).End(2).bytes);
  };
  ASSERT_EQ(Load(tailAfter(u'c')), ResultOk);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"ax", 0}, {u"bc", 1}, {u"bx", 0}}));

  struct Case {
    const char* name;
    Bytes section;
  };
  const Case cases[] = {
      {"a linked tail below the list's own codes", tailAfter(u'y')},
      {"a linked tail equal to the last own code", tailAfter(u'x')},
      {"descending siblings",
       Section(5, Items().Node(u'+').Node(u'b').Terminal(0).End().Node(u'a').Terminal(0).End(3).bytes)},
      {"the same code twice",
       Section(5, Items().Node(u'+').Node(u'a').Terminal(0).End().Node(u'a').Terminal(0).End(3).bytes)},
      {"a terminal after a letter",
       Section(5, Items().Node(u'+').Node(u'a').Node(u'b').Terminal(0).End().Terminal(0).End(3).bytes)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.section), ResultBadLexiconFile);
    ExpectNothingHeld();
  }
}

// '+' { 'a'^n { terminal } 'b'^n { link to the second 'a' } }: each list
// nests n deep, but the second word's path runs on through the linked tail.
Bytes LinkedChains(size_t n) {
  Items items;
  items.Node(u'+');
  for (size_t i = 0; i < n; ++i) items.Node(u'a');
  items.Terminal(0).End(n);
  for (size_t i = 0; i < n; ++i) items.Node(u'b');
  items.Link(2).End(n - 1).End(2);
  return Section(static_cast<uint32_t>(2 * n + 2), items.bytes);
}

TEST_F(WordTrieTest, PathsAreBoundedThroughNestingAndThroughLinks) {
  // Root, 254 units and the terminal: the longest path allowed.
  ASSERT_EQ(Load(Section(256, Chain(254).bytes)), ResultOk);
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{std::u16string(254, u'a'), 0}}));
  EXPECT_EQ(Load(Section(257, Chain(255).bytes)), ResultBadLexiconFile);
  ExpectNothingHeld();

  ASSERT_EQ(Load(LinkedChains(100)), ResultOk);
  EXPECT_EQ(trieWords::Collect(trie),
            (WordValues{{std::u16string(100, u'a'), 0}, {std::u16string(100, u'b') + std::u16string(99, u'a'), 0}}));
  // 130 deep each, well inside the bound, but 261 nodes on the linked path.
  EXPECT_EQ(Load(LinkedChains(130)), ResultBadLexiconFile);
  ExpectNothingHeld();
}

// The hostile chain nests 100000 deep; on a 256 KiB stack the load must refuse it without
// exhausting the stack, while the 256-node chain and 4000 words still load.
TEST_F(WordTrieTest, LoadsOnASmallStackWhateverTheNesting) {
  const Bytes large = WordsSection(RandomWords(4, 4000, 30), TailSharing::Shared).bytes;
  const Bytes deepest = Section(256, Chain(254).bytes);
  const Bytes hostile = Section(200000, Chain(100000).bytes);
  OnSmallStack([&] {
    EXPECT_EQ(Load(large), ResultOk);
    EXPECT_EQ(trieWords::Collect(trie).size(), 4000u);
    EXPECT_EQ(Load(deepest), ResultOk);
    EXPECT_EQ(Load(hostile), ResultBadLexiconFile);
    ExpectNothingHeld();
  });
}

// The second section has one flag entry and no words beginning with a or b, so any leftover index
// entry or flag from the first load shows.
TEST_F(WordTrieTest, ASecondLoadKeepsNothingOfTheFirst) {
  const std::vector<TrieWord> first = {{u"apple", 0}, {u"banana", 1}, {u"cherry", 0}};
  const std::vector<TrieWord> second = {{u"cherry", 1}, {u"date", 0}};
  ASSERT_EQ(Load(WordsSection(first, TailSharing::Shared).bytes), ResultOk);
  ASSERT_NE(trie.FirstLetter(u'a'), noNode);

  FlagTableWriter oneEntry;
  oneEntry.Add(ParseFlagEntry("VI"));
  ASSERT_EQ(Load(WriteWordTrieSection(oneEntry, WriteNodeStream(second, TailSharing::None))), ResultOk);
  EXPECT_EQ(trieWords::Collect(trie), ExpectedValues(second));
  EXPECT_EQ(trie.FirstLetter(u'a'), noNode);
  EXPECT_EQ(trie.FirstLetter(u'b'), noNode);
  ExpectIndexMatchesRoot();
  EXPECT_EQ(trie.Flags().Count(), 1);

  // A failed reload leaves nothing of the one before.
  Bytes broken = WordsSection(first, TailSharing::None).bytes;
  broken.resize(broken.size() - 1);
  EXPECT_EQ(Load(broken), ResultBadLexiconFile);
  ExpectNothingHeld();
}

// The allowance grows from zero until a load succeeds; each refused attempt must report
// ResultOutOfMemory and leave the trie empty.
TEST_F(WordTrieTest, EveryAllocationFailureGivesOutOfMemoryAndAnEmptyTrie) {
  const Bytes section = WordsSection({{u"ab", 0}, {u"ac", 1}}, TailSharing::None).bytes;
  bool loaded = false;
  int refused = 0;
  for (long allowed = 0; !loaded && allowed < 10; ++allowed) {
    SCOPED_TRACE(testing::Message() << allowed << " allocations allowed");
    auto stream = OpenBytes(folder, section);
    ASSERT_NE(stream, nullptr);
    ResultCode result;
    {
      testing_memory::AllocationLimit limit(allowed);
      result = trie.Load(*stream);
    }
    loaded = result == ResultOk;
    if (!loaded) {
      ++refused;
      EXPECT_EQ(result, ResultOutOfMemory);
      ExpectNothingHeld();
    }
  }
  EXPECT_TRUE(loaded);
  // At least four allocations must be refusable before the load can succeed.
  EXPECT_GE(refused, 4);  // the flag table, the loader's state, its labels, the pool
  EXPECT_EQ(trieWords::Collect(trie), (WordValues{{u"ab", 0}, {u"ac", 1}}));
}

TEST_F(WordTrieTest, AReadErrorInsideTheNodeStreamIsAReadError) {
  const Bytes section = WordsSection(RandomWords(5, 2000, 20), TailSharing::None).bytes;
  auto stream = OpenBytes(folder, section);
  ASSERT_NE(stream, nullptr);
  // The read fails about halfway through, inside the node stream, and must come back as a read
  // error, not as a damaged file.
  platform::failures::FailReadAfter(static_cast<int64_t>(section.size() / 2));
  EXPECT_EQ(trie.Load(*stream), ResultLexiconReadError);
  ExpectNothingHeld();
}

}  // namespace
