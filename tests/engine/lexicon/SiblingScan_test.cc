// The sibling scan that reads four nodes at once stops where the walk that
// follows one link at a time stops, on every list shape a loaded trie can
// have: runs of neighbours broken by links anywhere, lists that end on the
// last node of the array, codes at both ends of the unit range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/lexicon/SiblingScan.h"

namespace {

// Sibling lists of sorted codes in one node array, each cut into runs that
// lie apart: a run's last node links to the next run's first.
struct Lists {
  std::vector<TrieNode> nodes;
  std::vector<uint32_t> starts;
  std::vector<char16_t> codes;  // every code used, for the keys to try
};

Lists MakeLists(uint32_t seed, size_t listCount) {
  std::mt19937 random(seed);
  Lists lists;
  // The runs are placed in shuffled order, so links go both ways.
  std::vector<std::vector<TrieNode>> runs;
  std::vector<std::pair<size_t, size_t>> links;  // run, the run it links to
  for (size_t l = 0; l < listCount; ++l) {
    const size_t length = 1 + random() % (l % 3 == 0 ? 40 : 6);
    std::vector<char16_t> codes;
    for (size_t i = 0; i < length; ++i) {
      const uint32_t pick = random() % 8;
      codes.push_back(pick == 0 ? 0 : pick == 1 ? 0xFFFF - random() % 4 : pick == 2 ? 0x8000 + random() % 4
                                                                                     : u'a' + random() % 40);
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    lists.codes.insert(lists.codes.end(), codes.begin(), codes.end());
    size_t first = runs.size();
    runs.emplace_back();
    for (size_t i = 0; i < codes.size(); ++i) {
      if (i > 0 && random() % 3 == 0) {
        links.emplace_back(runs.size() - 1, runs.size());
        runs.emplace_back();
      }
      TrieNode node{};
      node.code = codes[i];
      node.firstChild = random() % noNode;
      node.nextSibling = noNode;
      runs.back().push_back(node);
    }
    lists.starts.push_back(static_cast<uint32_t>(first));  // a run index for now
  }
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::vector<uint32_t> at(runs.size());
  for (size_t r : order) {
    at[r] = static_cast<uint32_t>(lists.nodes.size());
    for (size_t i = 0; i < runs[r].size(); ++i) {
      TrieNode node = runs[r][i];
      if (i + 1 < runs[r].size()) node.nextSibling = at[r] + static_cast<uint32_t>(i) + 1;
      lists.nodes.push_back(node);
    }
  }
  for (const auto& [from, to] : links) lists.nodes[at[from] + runs[from].size() - 1].nextSibling = at[to];
  for (uint32_t& start : lists.starts) start = at[start];
  lists.nodes.resize(lists.nodes.size() + siblingScanPadding, TrieNode{});
  return lists;
}

TEST(SiblingScanTest, EveryWayStopsWhereTheLinkWalkStops) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const Lists lists = MakeLists(seed, 60);
    std::vector<char16_t> keys = lists.codes;
    for (char16_t code : lists.codes) {
      keys.push_back(static_cast<char16_t>(code + 1));
      keys.push_back(static_cast<char16_t>(code - 1));
    }
    keys.push_back(0);
    keys.push_back(0xFFFF);
    for (uint32_t start : lists.starts) {
      // Every node of a list is also the start of the list's rest.
      for (uint32_t from = start; from != noNode; from = lists.nodes[from].nextSibling) {
        for (char16_t key : keys) {
          const uint32_t expected = FirstSiblingAtLeastByLinks(lists.nodes.data(), from, key);
          ASSERT_EQ(FirstSiblingAtLeast(lists.nodes.data(), from, key), expected)
              << "seed " << seed << ", from " << from << ", key " << static_cast<int>(key);
#if defined(__SSE2__)
          ASSERT_EQ(FirstSiblingAtLeastWide(lists.nodes.data(), from, key), expected)
              << "seed " << seed << ", from " << from << ", key " << static_cast<int>(key);
#endif
        }
      }
    }
  }
}

TEST(SiblingScanTest, TheLinkWalkFindsTheFirstCodeAtLeastTheKeyOrNone) {
  // a b | d (linked back) | f: the runs in the array are [d] [a b] [f].
  std::vector<TrieNode> nodes(4 + siblingScanPadding, TrieNode{});
  auto set = [&](uint32_t at, char16_t code, uint32_t next) {
    nodes[at].code = code;
    nodes[at].nextSibling = next;
  };
  set(0, u'd', 3);
  set(1, u'a', 2);
  set(2, u'b', 0);
  set(3, u'f', noNode);
  const struct {
    char16_t key;
    uint32_t found;
  } cases[] = {{0, 1}, {u'a', 1}, {u'b', 2}, {u'c', 0}, {u'd', 0}, {u'e', 3}, {u'f', 3}, {u'g', noNode}};
  for (const auto& c : cases) {
    EXPECT_EQ(FirstSiblingAtLeastByLinks(nodes.data(), 1, c.key), c.found) << static_cast<int>(c.key);
    EXPECT_EQ(FirstSiblingAtLeast(nodes.data(), 1, c.key), c.found) << static_cast<int>(c.key);
  }
}

}  // namespace
