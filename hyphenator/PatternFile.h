// The hyphenation patterns as the binary pattern file holds them and as
// they are loaded: the letter classes, a trie of letter codes whose nodes
// carry chains of inter-letter digit values (Liang's method), and the ops
// of those chains. The tables have fixed sizes, so that a load allocates
// nothing for them; the pattern compiler writes the same file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/FileStream.h"

// The special letters of the two classes that are no letter: a separator
// ends the word, the other keeps it from being hyphenated.
constexpr uint8_t separatorLetter = '.';
constexpr uint8_t unpreparedLetter = '=';

struct ClassifiedLetter {
  uint8_t letter;
  uint8_t initialValue;  // the digit before the letter, '0' to '9'
  bool callsHook;        // HyphenationHook::OnLetter
};

// What a letter class of the pattern file makes of a letter code in a word
// being prepared, and so what a pattern must hold to match it: classes
// 0xF8 and up make one of the special letters "!!!!~.=-" (by the low three
// bits), 0xF0 to 0xF7 fold the code by setting bit 0x20, and the others keep
// it, with bits 0 and 1 giving the boundary's initial value and bit 2
// asking for the hook.
inline ClassifiedLetter ClassifyLetter(uint8_t code, uint8_t letterClass) {
  if (letterClass >= 0xF8) {
    static constexpr char specialLetters[] = "!!!!~.=-";
    static constexpr uint8_t specialValues[] = {'0', '1', '8', '9', '0', '0', '0', '9'};
    const unsigned kind = letterClass & 0x07;
    const auto letter = static_cast<uint8_t>(specialLetters[kind]);
    return {letter, specialValues[kind], kind <= 4};
  }
  if (letterClass >= 0xF0) return {static_cast<uint8_t>(code | 0x20), '0', letterClass >= 0xF4};
  return {code, static_cast<uint8_t>('0' + (letterClass & 0x01) + 8 * ((letterClass >> 1) & 0x01)),
          (letterClass & 0x04) != 0};
}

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

// The file: a header, the letter-class table, 512 pattern ops and the trie
// as nested node records. The reader takes a file only when its tables are
// safe to use: every op index and op chain stays within the 512 ops and
// ends, every reference names a node already read (never the root), and
// every sibling chain ascends strictly. The records are read with an
// explicit stack, so the 65,535 nodes the format holds may nest as deeply
// as they like.
constexpr uint32_t patternFileMagic = 0x779FF322;
constexpr uint32_t patternFileVersion = 23;
constexpr uint16_t patternMarker = 0x2BAD;
// Where the first node record starts.
constexpr uint32_t patternRecordsOffset = 2375;
// Node record tags.
constexpr uint8_t patternNoNode = 0xF0;
constexpr uint8_t patternReference = 0xF9;

struct PatternTables {
  uint8_t letterClasses[256] = {};
  uint8_t hookSelector = 0;
  PatternTrie trie;
};

// Reads the file at the UTF-16 path into the tables (the trie is emptied
// first): true when the file was accepted. After a refusal the tables hold
// whatever part was read and must not be used.
bool ReadPatternFile(const char16_t* path, PatternTables& tables);
bool ReadPatternStream(FileStream& stream, PatternTables& tables);
