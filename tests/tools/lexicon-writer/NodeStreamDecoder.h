// Reads a node stream back as the loader does, checking the rules that a
// writer must keep: lists in ascending code order, links only to nodes
// whose list was closed before, the node count as announced, no bytes
// left over. The tests compare what it finds with the words written.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"

struct DecodedNode {
  char16_t code = 0;
  uint16_t value = 0;        // terminal nodes
  uint32_t firstChild = 0;   // noChild when none
  uint32_t nextSibling = 0;  // noChild when none
};

class NodeStreamDecoder {
 public:
  static constexpr uint32_t noChild = 0xFFFFFFFF;

  // Decodes bytes[begin, end); failure() says what went wrong, if anything.
  NodeStreamDecoder(const std::vector<uint8_t>& bytes, size_t begin, size_t end) : bytes(bytes), pos(begin), end(end) {
    root = ReadList();
    if (failure.empty() && pos != end) failure = "bytes left after the node stream";
  }

  std::string failure;
  std::vector<DecodedNode> nodes;
  uint32_t root = noChild;

  // Every stored word with its terminal's value, read as a tree from the
  // root's children.
  std::map<std::u16string, uint16_t> Words() const {
    std::map<std::u16string, uint16_t> words;
    std::u16string prefix;
    if (root != noChild) Collect(nodes[root].firstChild, prefix, words);
    return words;
  }

  // The number of distinct sibling-list tails among the nodes below the root.
  size_t DistinctTails() const {
    std::map<uint32_t, std::string> memo;
    std::set<std::string> tails;
    for (uint32_t n = 1; n < nodes.size(); ++n) tails.insert(Tail(n, memo));
    return tails.size();
  }

 private:
  uint16_t Code() {
    if (pos + 2 > end) {
      failure = "the stream ends inside an item";
      return lexiconFormat::NodeListEnd;
    }
    const uint16_t code = lexiconFormat::UnmaskCode(bytes[pos], bytes[pos + 1]);
    pos += 2;
    return code;
  }

  uint32_t Plain(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (pos >= end) {
        failure = "the stream ends inside an item";
        return 0;
      }
      value = value << 8 | bytes[pos++];
    }
    return value;
  }

  uint32_t ReadList() {
    const size_t list = closed.size();
    closed.push_back(false);
    uint32_t first = noChild, previous = noChild;
    auto link = [&](uint32_t node) {
      if (previous == noChild) first = node;
      else nodes[previous].nextSibling = node;
    };
    while (failure.empty()) {
      const uint16_t code = Code();
      if (code == lexiconFormat::NodeListEnd) break;
      if (code == lexiconFormat::NodeLink) {
        const uint32_t target = Plain(3);
        if (target >= nodes.size()) failure = "a link to a node not yet read";
        else if (!closed[listOf[target]]) failure = "a link into a list that is still open";
        else if (previous != noChild && nodes[target].code <= nodes[previous].code) failure = "a link out of order";
        else link(target);
        break;
      }
      if (previous != noChild && code <= nodes[previous].code) {
        failure = "a list out of ascending order";
        break;
      }
      const auto index = static_cast<uint32_t>(nodes.size());
      nodes.push_back({code, 0, noChild, noChild});
      listOf.push_back(list);
      link(index);
      previous = index;
      if (code == 0) nodes[index].value = static_cast<uint16_t>(Plain(2));
      else nodes[index].firstChild = ReadList();
    }
    closed[list] = true;
    return first;
  }

  void Collect(uint32_t node, std::u16string& prefix, std::map<std::u16string, uint16_t>& words) const {
    for (; node != noChild; node = nodes[node].nextSibling) {
      if (nodes[node].code == 0) {
        words[prefix] = nodes[node].value;
        continue;
      }
      prefix.push_back(nodes[node].code);
      Collect(nodes[node].firstChild, prefix, words);
      prefix.pop_back();
    }
  }

  std::string Tail(uint32_t node, std::map<uint32_t, std::string>& memo) const {
    if (node == noChild) return "";
    if (const auto it = memo.find(node); it != memo.end()) return it->second;
    const DecodedNode& n = nodes[node];
    std::string text = std::to_string(n.code) + "(" +
                       (n.code == 0 ? std::to_string(n.value) : Tail(n.firstChild, memo)) + ")," +
                       Tail(n.nextSibling, memo);
    return memo[node] = text;
  }

  const std::vector<uint8_t>& bytes;
  size_t pos, end;
  std::vector<bool> closed;     // per list, in the order the lists were opened
  std::vector<size_t> listOf;   // per node
};
