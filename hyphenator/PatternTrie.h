// The hyphenation patterns in memory: a trie of letter codes whose nodes
// carry chains of inter-letter digit values (Liang's method). Fixed-size
// tables, so that a load allocates nothing for them.
#pragma once

#include <cstddef>
#include <cstdint>

struct PatternNode {
  uint8_t nodeChar;      // a letter code, '.' for a word boundary, or a special letter
  uint16_t nodeOp;       // op index, 0 for none
  uint16_t firstChild;   // node index, 0 for none
  uint16_t nextSibling;  // node index, 0 for none
};

struct PatternOp {
  uint8_t opValue;     // the digit
  uint8_t opDistance;  // boundaries left of the last matched letter (1: right after it)
  uint16_t opNext;     // op index, 0 ends the chain
};

constexpr size_t patternNodeCapacity = 65536;
constexpr size_t patternOpCount = 512;

class PatternTrie {
 public:
  // The root alone: node 0, char 0, no op, no links.
  void Clear();
  // A node with that char, no op and no links: its index, or 0 when the
  // trie is full.
  uint16_t AddNode(uint8_t c);
  // The child of node with the char, or 0. Siblings ascend by char.
  uint16_t FindChild(uint16_t node, uint8_t c) const;

  size_t NodeCount() const { return nodeCount; }
  PatternNode& Node(uint16_t index) { return nodes[index]; }
  const PatternNode& Node(uint16_t index) const { return nodes[index]; }
  PatternOp& Op(uint16_t index) { return ops[index]; }
  const PatternOp& Op(uint16_t index) const { return ops[index]; }

 private:
  PatternNode nodes[patternNodeCapacity] = {};
  size_t nodeCount = 1;
  PatternOp ops[patternOpCount] = {};
};
