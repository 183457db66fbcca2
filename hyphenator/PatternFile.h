// The binary pattern file: a header, the letter-class table, 512 pattern
// ops and the trie as nested node records. The reader takes a file only
// when its tables are safe to use: every op index and op chain stays within
// the 512 ops and ends, every reference names a node already read (never
// the root), and every sibling chain ascends strictly. The records are read
// with an explicit stack, so the 65,535 nodes the format holds may nest as
// deeply as they like.
#pragma once

#include <cstdint>

#include "engine/text/FileStream.h"
#include "hyphenator/PatternTrie.h"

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
