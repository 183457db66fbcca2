// One hyphenator instance: its own engine, which holds the dictionary, the
// patterns of the open hyphenation lexicon, and the word being hyphenated
// by them. The pattern road's state lives here, so it runs under the
// instance's lock held exclusively.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ReaderWriterLock.h"
#include "engine/ResultCodes.h"
#include "engine/SpellEngine.h"
#include "hyphenator/HyphenationHook.h"
#include "hyphenator/PatternFile.h"

struct LexiconOpenIn;
struct LexiconOpenOut;

constexpr ResultCode ResultPatternFileError = 3;
constexpr ResultCode ResultNoRoom = 6;

// Break codes: entry j describes the boundary between units j and j+1.
constexpr uint32_t BreakNone = 0;
constexpr uint32_t BreakHyphen = 1;
constexpr uint32_t BreakAfterHyphen = 4;
constexpr uint32_t BreakWithChange = 5;
constexpr uint32_t CaseLower = 0;

// The longest word the output takes, and the letters a prepared word holds.
constexpr uint32_t hyphenOutputCapacity = 512;
constexpr uint32_t preparedLetterCapacity = 254;

// Where a hyphenation lexicon's dictionary lies: beside its pattern file,
// under a name made from the pattern file's name. Only the last path
// component is rewritten, so a folder or a server name never changes: the
// first "pat" of the file name becomes "dic"; else "-dic" goes before the
// name's last '.'; else it is appended.
std::u16string DeriveDictionaryPath(const std::u16string& patternPath);

class HyphenatorInstance {
 public:
  HyphenatorInstance() = default;
  HyphenatorInstance(const HyphenatorInstance&) = delete;
  HyphenatorInstance& operator=(const HyphenatorInstance&) = delete;
  ~HyphenatorInstance();

  ResultCode InitEngine();
  ResultCode TerminateEngine(uint32_t force);
  SpellEngine* Engine() const { return engine; }

  // Opens the dictionary beside the pattern file, then the patterns; only
  // when both are in does the new dictionary replace the instance's old one.
  ResultCode OpenLexicon(const char16_t* patternPath, const LexiconOpenIn& in, LexiconOpenOut& out);
  // 0, or ResultPatternFileError with no patterns left loaded.
  ResultCode LoadPatterns(const char16_t* patternPath);
  ResultCode CloseLexicon(uint32_t force);
  bool PatternsLoaded() const { return patternsLoaded; }
  int32_t EngineLexiconId() const { return engineLexiconId; }

  // The pattern road on a word of letter codes, zero-terminated within 512
  // bytes: count break codes and count change bytes are written. 0.
  ResultCode HyphenateByPatterns(const uint8_t* word, uint32_t* caseClass, uint32_t* breakCodes,
                                 uint8_t* changeBytes, uint32_t count);

  // Whether id names the lexicon in force; with none open (0 before the
  // first open, -1 after a close) no id does.
  bool HoldsLexicon(int32_t id) const {
    const int64_t open = lexiconId.load();
    return open != 0 && open != -1 && id == static_cast<int32_t>(open);
  }

  // The id of the open hyphenation lexicon: 0 before the first open, -1
  // after a close. Read by checks before they take the instance's lock.
  std::atomic<int64_t> lexiconId{0};
  ReaderWriterLock lock;

 private:
  bool PrepareWord(const uint8_t* word);
  void ApplyPatterns();
  // The tables of the trie's first two levels, from the loaded patterns.
  void IndexPatterns();
  bool MatchFrom(int32_t start);
  void ApplyOps(int32_t position, uint16_t op);
  void MarkBreaks(uint32_t* breakCodes, uint8_t* changeBytes, const uint8_t* word);
  // The letter at a position of the letter-code word, and the value of the
  // boundary before it; wordStart - 1 is the leading '.', wordEnd the
  // trailing one.
  uint8_t LetterAt(int32_t position) const { return letters[position + 1 - wordStart]; }
  uint8_t& ValueBefore(int32_t position) { return values[position + 1 - wordStart]; }

  SpellEngine* engine = nullptr;
  int32_t engineLexiconId = 0;
  bool patternsLoaded = false;
  std::unique_ptr<HyphenationHook> hook;
  // Positions in the letter-code word: the first letter, and the unit that
  // ended the prepared word; wordEnd - wordStart letters lie between them.
  int32_t wordStart = 0;
  int32_t wordEnd = 0;
  uint8_t letters[preparedLetterCapacity + 3] = {};
  uint8_t values[preparedLetterCapacity + 4] = {};
  PatternTables patterns;
  // Every start position of a word looks up a child of the root and one of
  // its children, in lists that hold most letters: tables index them by
  // letter (0 for none), the second by the rank of the root's child.
  uint16_t rootChildren[256] = {};
  uint8_t rootChildRanks[256] = {};
  uint16_t grandChildren[256][256] = {};
};
