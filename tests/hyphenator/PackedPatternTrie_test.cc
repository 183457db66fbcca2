// The packed child lists against the trie's own sibling links: from every
// list that a walk can reach, each letter finds the same child (with its op
// and, further down, its own list) or none, whatever shape the lists have.
#include "hyphenator/PackedPatternTrie.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// Every node a walk from the root reaches, with the packed base it stands
// at, compared letter by letter with the linked search.
void ExpectSameWalks(const PatternTrie& trie, const PackedPatternTrie& packed) {
  std::vector<std::pair<uint16_t, uint32_t>> pending{{0, packed.RootBase()}};
  std::set<uint16_t> seen{0};
  while (!pending.empty()) {
    const auto [node, base] = pending.back();
    pending.pop_back();
    for (unsigned c = 1; c < 256; ++c) {
      const auto letter = static_cast<uint8_t>(c);
      const uint16_t linked = trie.FindChild(node, letter);
      const PackedPatternTrie::Slot* slot = packed.Child(base, letter);
      ASSERT_EQ(slot != nullptr, linked != 0) << "node " << node << " letter " << c;
      if (linked == 0) continue;
      EXPECT_EQ(slot->op, trie.Node(linked).nodeOp);
      if (seen.insert(linked).second) pending.emplace_back(linked, slot->childBase);
    }
  }
}

// A child list of the letters under node, each child with op = its index.
void AddList(PatternTrie& trie, uint16_t node, const std::vector<uint8_t>& letters) {
  uint16_t previous = 0;
  for (const uint8_t c : letters) {
    const uint16_t child = trie.AddNode(c);
    trie.Node(child).nodeOp = child % patternOpCount;
    (previous == 0 ? trie.Node(node).firstChild : trie.Node(previous).nextSibling) = child;
    previous = child;
  }
}

TEST(PackedPatternTrieTest, FindsWhatTheSiblingLinksFind) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    auto trie = std::make_unique<PatternTrie>();
    trie->Clear();
    // Lists of random letters (0, the low codes and 255 among them) under
    // random nodes, and some list starts linked from a second place, as a
    // file's references link them.
    for (int list = 0; list < 400; ++list) {
      const auto node = static_cast<uint16_t>(list == 0 ? 0 : random() % trie->NodeCount());
      if (trie->Node(node).firstChild != 0) continue;
      std::set<uint8_t> letters;
      const int size = 1 + static_cast<int>(random() % (round % 4 == 0 ? 200 : 8));
      while (static_cast<int>(letters.size()) < size) letters.insert(static_cast<uint8_t>(random()));
      AddList(*trie, node, std::vector<uint8_t>(letters.begin(), letters.end()));
    }
    for (int shared = 0; shared < 40; ++shared) {
      const auto leaf = static_cast<uint16_t>(1 + random() % (trie->NodeCount() - 1));
      const auto start = static_cast<uint16_t>(1 + random() % (trie->NodeCount() - 1));
      if (trie->Node(leaf).firstChild == 0 && leaf != start) trie->Node(leaf).firstChild = start;
    }
    PackedPatternTrie packed;
    ASSERT_TRUE(packed.Pack(*trie));
    ExpectSameWalks(*trie, packed);
  }
}

TEST(PackedPatternTrieTest, ATrieOfTheRootAloneMatchesNothing) {
  auto trie = std::make_unique<PatternTrie>();
  trie->Clear();
  PackedPatternTrie packed;
  ASSERT_TRUE(packed.Pack(*trie));
  for (unsigned c = 1; c < 256; ++c) EXPECT_EQ(packed.Child(packed.RootBase(), static_cast<uint8_t>(c)), nullptr);
}

TEST(PackedPatternTrieTest, ListsThatShareTailsBeyondATreesRoomAreNotPacked) {
  // One list of 250 letters, and 250 nodes each starting their list at
  // another of its nodes: far more entries than the trie has nodes.
  auto trie = std::make_unique<PatternTrie>();
  trie->Clear();
  std::vector<uint8_t> letters;
  for (int c = 1; c <= 250; ++c) letters.push_back(static_cast<uint8_t>(c));
  AddList(*trie, 0, {1, 2, 3, 4, 5});
  uint16_t holder = trie->Node(0).firstChild;
  for (int copy = 0; copy < 5; ++copy, holder = trie->Node(holder).nextSibling) {
    AddList(*trie, holder, letters);
    const uint16_t chain = trie->Node(holder).firstChild;
    const uint16_t others = trie->AddNode(static_cast<uint8_t>(copy + 100));
    AddList(*trie, others, letters);
    uint16_t node = trie->Node(others).firstChild;
    for (uint16_t start = chain; node != 0; node = trie->Node(node).nextSibling, start = trie->Node(start).nextSibling)
      trie->Node(node).firstChild = start;
  }
  PackedPatternTrie packed;
  EXPECT_FALSE(packed.Pack(*trie));
  EXPECT_EQ(packed.Child(packed.RootBase(), 1), nullptr);
}

TEST(PackedPatternTrieTest, AListThatDoesNotAscendIsNotPacked) {
  auto trie = std::make_unique<PatternTrie>();
  trie->Clear();
  AddList(*trie, 0, {'a', 'c', 'b'});
  PackedPatternTrie packed;
  EXPECT_FALSE(packed.Pack(*trie));
}

}  // namespace
