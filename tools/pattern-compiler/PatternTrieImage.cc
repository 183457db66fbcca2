#include "tools/pattern-compiler/PatternTrieImage.h"

#include <map>

#include "hyphenator/PatternFile.h"
#include "tools/pattern-compiler/OpChains.h"

namespace {

struct BuildNode {
  uint32_t op = 0;
  std::map<uint8_t, size_t> children;  // by letter, ascending
};

// The records of a node's children, each followed by its own children's;
// the patterns are at most 254 letters long, and so is the recursion.
void WriteChildren(const std::vector<BuildNode>& nodes, size_t node, Bytes& out) {
  for (const auto& [letter, child] : nodes[node].children) {
    out.push_back(letter);
    PutUInt16BE(out, nodes[child].op);
    WriteChildren(nodes, child, out);
  }
  out.push_back(patternNoNode);
}

}  // namespace

PatternTrieImage BuildPatternTrie(const std::vector<TriePattern>& patterns) {
  std::vector<BuildNode> nodes(1);
  OpChains chains;
  for (const TriePattern& pattern : patterns) {
    size_t node = 0;
    for (char c : pattern.letters) {
      const auto [it, added] = nodes[node].children.try_emplace(static_cast<uint8_t>(c), nodes.size());
      node = it->second;
      if (added) nodes.emplace_back();
    }
    nodes[node].op = chains.Add(pattern.digits);
  }
  PatternTrieImage image;
  WriteChildren(nodes, 0, image.records);
  image.ops = chains.Ops();
  image.nodeCount = nodes.size() - 1;
  return image;
}
