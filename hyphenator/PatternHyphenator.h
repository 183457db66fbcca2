// A Liang hyphenator over one loaded pattern file: its tables, an index of
// the trie's first two levels, and the word being hyphenated. One call takes
// a UTF-16 word to break codes: the word is coded into letter codes,
// prepared through the letter classes, matched against the trie from every
// start position, and its odd inter-letter values become breaks under the
// rules for word edges and hyphens.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "hyphenator/HyphenatorApi.h"
#include "hyphenator/PatternFile.h"
#include "include/ProofingInterface.h"

// The longest word the output takes, and the letters a prepared word holds.
constexpr uint32_t hyphenOutputCapacity = 512;
constexpr uint32_t preparedLetterCapacity = 254;

class HyphenationHook;

class PatternHyphenator {
 public:
  PatternHyphenator();
  PatternHyphenator(const PatternHyphenator&) = delete;
  PatternHyphenator& operator=(const PatternHyphenator&) = delete;
  ~PatternHyphenator();

  // 0, or ResultPatternFileError with no patterns left loaded.
  ResultCode LoadPatterns(const char16_t* patternPath);
  void DropPatterns();

  // The breaks of the word's length units into output, whose count is 1
  // to 512 (the export refuses any other). A word with a unit that has no
  // letter code comes back as it is in the change buffer. Loads and drops
  // run under lock held exclusively; once the word is coded the call holds
  // lock shared (the word being hyphenated lives on its stack), and then
  // answers ResultBadLexiconId when callers (if given) no longer holds, for
  // the tables are another lexicon's or none. 0 otherwise.
  ResultCode HyphenateByPatterns(const char16_t* word, uint32_t length, HyphenOutput& output, ReaderWriterLock& lock,
                                 const LexiconsInForce* callers = nullptr) const;

 private:
  // The word being hyphenated, prepared through the letter classes, with
  // the values of its boundaries.
  struct PreparedWord {
    // Positions in the letter-code word: the first letter, and the unit
    // that ended the prepared word; wordEnd - wordStart letters lie between.
    int32_t wordStart = 0;
    int32_t wordEnd = 0;
    uint8_t letters[preparedLetterCapacity + 3];
    uint8_t values[preparedLetterCapacity + 4];
    // The letter at a position of the letter-code word, and the value of
    // the boundary before it; wordStart - 1 is the leading '.', wordEnd the
    // trailing one.
    uint8_t LetterAt(int32_t position) const { return letters[position + 1 - wordStart]; }
    uint8_t& ValueBefore(int32_t position) { return values[position + 1 - wordStart]; }
  };

  // The road on the zero-terminated letter-code word: count break codes
  // and count change bytes, none for an empty word.
  void HyphenateLetters(const uint8_t* word, uint32_t* caseClass, uint32_t* breakCodes, uint8_t* changeBytes,
                        uint32_t count) const;
  bool PrepareWord(const uint8_t* word, PreparedWord& prepared) const;
  void ApplyPatterns(PreparedWord& prepared) const;
  // The tables of the trie's first two levels, from the loaded patterns.
  void IndexPatterns();
  // The child lists laid out flat (LayOutChildLists), or false, when they
  // are not, for the trie's own sibling links.
  bool LayOutChildLists();
  bool MatchFrom(PreparedWord& prepared, int32_t start) const;
  uint16_t ChildOf(uint16_t node, uint8_t c) const;
  uint16_t OpOf(uint16_t node) const { return listsFlat ? childLists[node].op : patterns.trie.Node(node).nodeOp; }
  void ApplyOps(PreparedWord& prepared, int32_t position, uint16_t op) const;
  void MarkBreaks(const PreparedWord& prepared, uint32_t* breakCodes, uint8_t* changeBytes, const uint8_t* word) const;

  bool patternsLoaded = false;
  std::unique_ptr<HyphenationHook> hook;
  PatternTables patterns;
  // Every start position of a word looks up a child of the root and one of
  // its children, in lists that hold most letters: tables index them by
  // letter (0 for none), the second by the rank of the root's child.
  uint16_t rootChildren[256] = {};
  uint8_t rootChildRanks[256] = {};
  uint16_t grandChildren[256][256] = {};
  // Deeper down, each node's child list with its letters side by side, so
  // that a child is found by a scan of adjacent bytes rather than by a
  // chase of sibling links through the trie. A list that several nodes
  // share (a file may link one list from many places) is laid out once.
  struct ChildList {
    uint32_t begin = 0;  // in childLetters and childNodes
    uint16_t op = 0;     // the node's own op
    uint16_t length = 0;
  };
  bool listsFlat = false;
  std::vector<ChildList> childLists;
  std::vector<uint8_t> childLetters;
  std::vector<uint16_t> childNodes;
};
