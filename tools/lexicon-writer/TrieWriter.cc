#include "tools/lexicon-writer/TrieWriter.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using lexiconFormat::NodeLink;
using lexiconFormat::NodeListEnd;

constexpr uint32_t none = 0xFFFFFFFF;

struct BuildNode {
  char16_t code;
  uint16_t value;  // terminal nodes only
  uint32_t firstChild = none;
  uint32_t lastChild = none;
  uint32_t nextSibling = none;
};

// The trie as a tree. Words are inserted in ascending order, so every list
// grows at its end in ascending order and every node's children and later
// siblings have higher indexes than the node itself.
std::vector<BuildNode> BuildTree(std::span<const TrieWord> words) {
  std::vector<uint32_t> order(words.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return words[a].form < words[b].form; });

  std::vector<BuildNode> nodes;
  nodes.reserve(words.size() * 4 + 1);
  nodes.push_back({trieRootCode, 0});
  auto append = [&](uint32_t parent, BuildNode node) {
    const auto index = static_cast<uint32_t>(nodes.size());
    nodes.push_back(node);
    BuildNode& p = nodes[parent];
    if (p.lastChild == none) p.firstChild = index;
    else nodes[p.lastChild].nextSibling = index;
    p.lastChild = index;
    return index;
  };

  std::vector<uint32_t> path{0};  // the nodes of the previous word, root first
  const std::u16string* previous = nullptr;
  uint32_t previousIndex = 0;
  std::vector<std::pair<size_t, size_t>> duplicates;
  for (uint32_t wordIndex : order) {
    const std::u16string& form = words[wordIndex].form;
    if (const std::string fault = TrieWordFault(form); !fault.empty()) throw LexiconInputError(fault);
    size_t common = 0;
    if (previous != nullptr) {
      const size_t limit = std::min(previous->size(), form.size());
      while (common < limit && (*previous)[common] == form[common]) ++common;
      // Every later copy is paired with the first one, which stays the
      // previous word.
      if (common == previous->size() && common == form.size()) {
        duplicates.emplace_back(previousIndex, wordIndex);
        continue;
      }
    }
    path.resize(common + 1);
    for (size_t k = common; k < form.size(); ++k) path.push_back(append(path.back(), {form[k], 0}));
    append(path.back(), {0, words[wordIndex].value});
    previous = &form;
    previousIndex = wordIndex;
  }
  if (!duplicates.empty()) {
    std::sort(duplicates.begin(), duplicates.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    throw DuplicateWordError(std::move(duplicates));
  }
  return nodes;
}

// Numbers every distinct sibling-list tail: equal numbers, equal tails.
class TailTable {
 public:
  explicit TailTable(size_t expected) {
    size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots.assign(capacity, 0);
    keys.reserve(expected);
  }

  // Tail numbers start at 1; 0 stands for the empty tail.
  uint32_t Intern(char16_t code, uint32_t below, uint32_t rest) {
    const Key key{below, rest, code};
    const size_t mask = slots.size() - 1;
    for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
      const uint32_t id = slots[slot];
      if (id == 0) {
        keys.push_back(key);
        slots[slot] = static_cast<uint32_t>(keys.size());
        return slots[slot];
      }
      const Key& k = keys[id - 1];
      if (k.below == key.below && k.rest == key.rest && k.code == key.code) return id;
    }
  }

  size_t Count() const { return keys.size(); }

 private:
  struct Key {
    uint32_t below;  // a terminal's value, else the number of the child list
    uint32_t rest;   // the number of the following tail
    char16_t code;
  };
  static size_t Hash(const Key& k) {
    uint64_t h = (static_cast<uint64_t>(k.below) << 32 | k.rest) * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) + k.code * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ h >> 32);
  }
  std::vector<uint32_t> slots;
  std::vector<Key> keys;
};

class StreamWriter {
 public:
  StreamWriter(const std::vector<BuildNode>& nodes, TailSharing sharing)
      : nodes(nodes), share(sharing == TailSharing::Shared) {
    if (share) NumberTails();
    out.bytes.reserve(nodes.size() * 3 + 16);
  }

  NodeStream Write() {
    // The top list holds the root alone.
    out.nodeCount = 1;
    PutMaskedCode(out.bytes, nodes[0].code);
    WriteList(nodes[0].firstChild);
    PutMaskedCode(out.bytes, NodeListEnd);
    if (out.nodeCount > maxTrieNodes)
      throw LexiconInputError("the word trie needs " + std::to_string(out.nodeCount) + " nodes; it can hold " +
                              std::to_string(maxTrieNodes));
    return std::move(out);
  }

 private:
  void NumberTails() {
    TailTable table(nodes.size());
    tail.assign(nodes.size(), 0);
    auto numberOf = [&](uint32_t node) { return node == none ? 0u : tail[node]; };
    for (size_t n = nodes.size(); n-- > 1;) {
      const BuildNode& node = nodes[n];
      const uint32_t below = node.code == 0 ? node.value : numberOf(node.firstChild);
      tail[n] = table.Intern(node.code, below, numberOf(node.nextSibling));
    }
    writtenAt.assign(table.Count() + 1, none);
  }

  void WriteList(uint32_t first) {
    const size_t base = open.size();
    bool linked = false;
    for (uint32_t n = first; n != none; n = nodes[n].nextSibling) {
      if (share && writtenAt[tail[n]] != none) {
        PutMaskedCode(out.bytes, NodeLink);
        PutUInt24BE(out.bytes, writtenAt[tail[n]]);
        linked = true;
        break;
      }
      const uint32_t index = out.nodeCount++;
      if (share) open.push_back({n, index});
      PutMaskedCode(out.bytes, nodes[n].code);
      if (nodes[n].code == 0) PutUInt16BE(out.bytes, nodes[n].value);
      else WriteList(nodes[n].firstChild);
    }
    if (!linked) PutMaskedCode(out.bytes, NodeListEnd);
    // Only now is the list closed: its tails may be named by later links.
    for (size_t i = base; i < open.size(); ++i) {
      uint32_t& at = writtenAt[tail[open[i].node]];
      if (at == none) at = open[i].index;
    }
    open.resize(base);
  }

  struct Written {
    uint32_t node;   // in the tree
    uint32_t index;  // in the stream
  };

  const std::vector<BuildNode>& nodes;
  const bool share;
  std::vector<uint32_t> tail;       // tail number of every tree node
  std::vector<uint32_t> writtenAt;  // stream index of the first closed copy of every tail
  std::vector<Written> open;        // nodes of the lists still open, innermost last
  NodeStream out;
};

}  // namespace

std::string TrieWordFault(std::u16string_view form) {
  if (form.empty()) return "an empty word";
  if (form.size() > maxStoredWordLength)
    return "the word has " + std::to_string(form.size()) + " units in stored form; at most " +
           std::to_string(maxStoredWordLength) + " are allowed";
  for (char16_t c : form)
    if (c == 0 || c == NodeListEnd || c == NodeLink) return "the word holds a unit that the node stream reserves";
  return {};
}

NodeStream WriteNodeStream(std::span<const TrieWord> words, TailSharing sharing) {
  const std::vector<BuildNode> nodes = BuildTree(words);
  return StreamWriter(nodes, sharing).Write();
}
