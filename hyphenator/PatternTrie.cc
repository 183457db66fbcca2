/*
 * Keeps the fixed node table: Clear resets to the root, AddNode appends in order, FindChild scans
 * one sorted sibling chain.
 */
#include "hyphenator/PatternTrie.h"

void PatternTrie::Clear() {
  nodes[0] = PatternNode{};
  nodeCount = 1;
}

uint16_t PatternTrie::AddNode(uint8_t c) {
  // 0 is the root's index, so it can mean full.
  if (nodeCount >= patternNodeCapacity) return 0;
  const auto index = static_cast<uint16_t>(nodeCount++);
  nodes[index] = PatternNode{c, 0, 0, 0};
  return index;
}

uint16_t PatternTrie::FindChild(uint16_t node, uint8_t c) const {
  uint16_t child = nodes[node].firstChild;
  while (child != 0 && nodes[child].nodeChar < c) child = nodes[child].nextSibling;
  return child != 0 && nodes[child].nodeChar == c ? child : 0;
}
