#include "tools/pattern-compiler/PatternTrieImage.h"

#include "hyphenator/PatternFile.h"
#include "tools/pattern-compiler/OpChains.h"
#include "tools/pattern-compiler/PatternTrieNodes.h"

namespace {

// The records of a node's children, each followed by its own children's;
// the patterns are at most 254 letters long, and so is the recursion.
void WriteChildren(const PatternTrieNodes& nodes, const std::vector<uint32_t>& ops, size_t node, Bytes& out) {
  for (const auto& [letter, child] : nodes.Children(node)) {
    out.push_back(letter);
    PutUInt16BE(out, ops[child]);
    WriteChildren(nodes, ops, child, out);
  }
  out.push_back(patternNoNode);
}

}  // namespace

PatternTrieImage BuildPatternTrie(const std::vector<TriePattern>& patterns) {
  PatternTrieNodes nodes;
  std::vector<uint32_t> ops(1);
  OpChains chains;
  for (const TriePattern& pattern : patterns) {
    const size_t node = nodes.Add(pattern.letters);
    ops.resize(nodes.Count() + 1);
    ops[node] = chains.Add(pattern.digits);
  }
  PatternTrieImage image;
  WriteChildren(nodes, ops, 0, image.records);
  image.ops = chains.Ops();
  image.nodeCount = nodes.Count();
  return image;
}
