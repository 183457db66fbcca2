// A Liang hyphenator over one loaded pattern file: its tables, the trie's
// child lists packed for the walk, and the word being hyphenated. One call takes
// a UTF-16 word to break codes: the word is coded into letter codes,
// prepared through the letter classes, matched against the trie from every
// start position, and its odd inter-letter values become breaks under the
// rules for word edges and hyphens.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "hyphenator/HyphenatorApi.h"
#include "hyphenator/PackedPatternTrie.h"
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
  // the tables are another lexicon's or none. A word that would write the
  // case class into a record that cannot take it (caseClassWritable false:
  // its write probe failed) gives ResultBadArgument before anything is
  // written. 0 otherwise.
  ResultCode HyphenateByPatterns(const char16_t* word, uint32_t length, HyphenOutput& output, ReaderWriterLock& lock,
                                 const LexiconsInForce* callers = nullptr, bool caseClassWritable = true) const;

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
    // The letter at a position of the letter-code word; wordStart - 1 is
    // the leading '.', wordEnd the trailing one.
    uint8_t LetterAt(int32_t position) const { return letters[position + 1 - wordStart]; }
  };

  // The road on the zero-terminated letter-code word: count break codes
  // and count change bytes, none for an empty word.
  void HyphenateLetters(const uint8_t* word, uint32_t* caseClass, uint32_t* breakCodes, uint8_t* changeBytes,
                        uint32_t count) const;
  bool PrepareWord(const uint8_t* word, PreparedWord& prepared) const;
  // The packed lists and the letter classes as the preparation reads them,
  // from the loaded patterns.
  void IndexPatterns();
  template <class Walk>
  void ApplyPatterns(const Walk& walk, PreparedWord& prepared) const;
  // Start and the op's place are indexes in the prepared letters: 0 for
  // the leading '.'.
  template <class Walk>
  bool MatchFrom(const Walk& walk, PreparedWord& prepared, int32_t start) const;
  void ApplyOps(PreparedWord& prepared, int32_t index, uint16_t op) const;
  void MarkBreaks(const PreparedWord& prepared, uint32_t* breakCodes, uint8_t* changeBytes, const uint8_t* word) const;

  bool patternsLoaded = false;
  std::unique_ptr<HyphenationHook> hook;
  PatternTables patterns;
  // What each letter code's class makes of it, by code.
  ClassifiedLetter classified[256] = {};
  // The trie's child lists packed, or, when they are not (packed false),
  // the trie's own sibling links.
  bool packed = false;
  PackedPatternTrie packedTrie;
};
