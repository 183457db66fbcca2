// One hyphenator instance: its own engine, which holds the dictionary, the
// lifecycle of the hyphenation lexicon it opens there, the pattern
// hyphenator that holds the lexicon's patterns, and the lock under which
// opens, closes and the pattern road run.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/ReaderWriterLock.h"
#include "engine/SpellEngine.h"
#include "hyphenator/DictionaryPath.h"
#include "hyphenator/PatternHyphenator.h"
#include "include/ProofingInterface.h"

struct LexiconOpenIn;
struct LexiconOpenOut;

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
  ResultCode CloseLexicon(uint32_t force);
  // The pattern road runs under lock.
  PatternHyphenator& Patterns() { return patterns; }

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
  SpellEngine* engine = nullptr;
  int32_t engineLexiconId = 0;
  PatternHyphenator patterns;
};
