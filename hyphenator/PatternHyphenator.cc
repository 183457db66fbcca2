#include "hyphenator/PatternHyphenator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/text/WideString.h"
#include "hyphenator/LetterCode.h"

// The callback for letters and breaks that ask for it. Every selector gets
// the null hook, so no hook changes a letter, a value or a change byte; the
// calls are kept where a language's hook would come in.
class HyphenationHook {
 public:
  virtual ~HyphenationHook() = default;
  virtual void OnBreak(uint32_t /*position*/, uint8_t* /*changeByte*/, uint32_t* /*breakCode*/) {}
  virtual void OnLetter(uint32_t /*position*/, uint8_t* /*value*/, uint8_t* /*letter*/) {}
};

namespace {

class NullHyphenationHook : public HyphenationHook {
 public:
  void OnLetter(uint32_t, uint8_t*, uint8_t*) override {}
};

// Null (no hook) only when the allocation fails.
std::unique_ptr<HyphenationHook> CreateHyphenationHook(uint8_t /*selector*/) {
  return std::unique_ptr<HyphenationHook>(new (std::nothrow) NullHyphenationHook());
}

// The longest word the pattern road takes: 511 units and a terminator.
constexpr uint32_t patternWordCapacity = 511;
// A word may start after at most this many separators.
constexpr int32_t leadingSeparatorLimit = 8;

bool AsksForHook(uint8_t letterClass) { return letterClass >= 0xF8 || (letterClass & 0x04) != 0; }

// The two ways down the trie, each a walk position and a step to the child
// with a letter, giving the child's op.
class PackedWalk {
 public:
  explicit PackedWalk(const PackedPatternTrie& trie) : trie(trie) {}
  uint32_t Root() const { return trie.RootBase(); }
  bool Step(uint32_t& base, uint8_t letter, uint16_t& op) const {
    const PackedPatternTrie::Slot* child = trie.Child(base, letter);
    if (child == nullptr) return false;
    op = child->op;
    base = child->childBase;
    return true;
  }

 private:
  const PackedPatternTrie& trie;
};

class LinkedWalk {
 public:
  explicit LinkedWalk(const PatternTrie& trie) : trie(trie) {}
  uint16_t Root() const { return 0; }
  bool Step(uint16_t& node, uint8_t letter, uint16_t& op) const {
    node = trie.FindChild(node, letter);
    if (node == 0) return false;
    op = trie.Node(node).nodeOp;
    return true;
  }

 private:
  const PatternTrie& trie;
};

}  // namespace

PatternHyphenator::PatternHyphenator() = default;
PatternHyphenator::~PatternHyphenator() = default;

ResultCode PatternHyphenator::LoadPatterns(const char16_t* patternPath) {
  patternsLoaded = false;
  if (!ReadPatternFile(patternPath, patterns)) {
    patterns.trie.Clear();
    packedTrie.Clear();
    return ResultPatternFileError;
  }
  hook = CreateHyphenationHook(patterns.hookSelector);
  if (!hook) return ResultOutOfMemory;
  IndexPatterns();
  patternsLoaded = true;
  return ResultOk;
}

void PatternHyphenator::DropPatterns() {
  patternsLoaded = false;
  patterns.trie.Clear();
  packedTrie.Clear();
}

ResultCode PatternHyphenator::HyphenateByPatterns(const char16_t* word, uint32_t length, HyphenOutput& output,
                                                  ReaderWriterLock& lock, const LexiconsInForce* callers,
                                                  bool caseClassWritable) const {
  const uint32_t count = output.count;
  // The letters are coded while the whole word is tested, in one pass, and
  // before the lock is taken.
  const uint32_t m = std::min({length, count, patternWordCapacity});
  uint8_t letterWord[patternWordCapacity + 1];
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t code = ToLetterCode(word[i]);
    if (code != 0) {
      if (i < m) letterWord[i] = code;
      continue;
    }
    // A word the letter table cannot hold comes back as it is.
    WideCopyBounded(output.changeBuffer, word, count);
    return ResultOk;
  }
  letterWord[m] = 0;
  // The case class goes into the host's record: one that cannot be written
  // ends the call with ResultBadArgument before anything is written, not
  // with a fault.
  if (letterWord[0] != 0 && !caseClassWritable) return ResultBadArgument;
  ReadLockGuard shared(lock);
  // A close, or a close and a re-open under a new id, may have run while
  // the check waited for the lock: the patterns now held are not the
  // caller's lexicon's.
  if (callers != nullptr && !callers->Holds()) return ResultBadLexiconId;
  uint8_t changeBytes[hyphenOutputCapacity];
  HyphenateLetters(letterWord, &output.caseClass, output.breakCodes, changeBytes, count);
  // A space, no change, has no letter: its unit is 0, as for most entries.
  for (uint32_t j = 0; j < m; ++j) output.changeBuffer[j] = changeBytes[j] == ' ' ? 0 : FromLetterCode(changeBytes[j]);
  if (m < count) output.changeBuffer[m] = 0;
  return ResultOk;
}

void PatternHyphenator::HyphenateLetters(const uint8_t* word, uint32_t* caseClass, uint32_t* breakCodes,
                                         uint8_t* changeBytes, uint32_t count) const {
  if (word[0] == 0) return;
  // Without patterns (none opened, or the last file was refused) nothing
  // is matched: the word has no break.
  PreparedWord prepared;
  const bool isPrepared = patternsLoaded && PrepareWord(word, prepared);
  for (uint32_t j = 0; j < count; ++j) breakCodes[j] = BreakNone;
  std::memset(changeBytes, ' ', count);
  changeBytes[count - 1] = 0;
  if (isPrepared) {
    if (packed)
      ApplyPatterns(PackedWalk(packedTrie), prepared);
    else
      ApplyPatterns(LinkedWalk(patterns.trie), prepared);
    MarkBreaks(prepared, breakCodes, changeBytes, word);
  }
  *caseClass = CaseLower;
}

bool PatternHyphenator::PrepareWord(const uint8_t* word, PreparedWord& prepared) const {
  auto& [wordStart, wordEnd, letters, values] = prepared;
  letters[0] = '.';
  values[0] = '0';
  int32_t length = 0;
  int32_t p = 0;
  for (; word[p] != 0 && word[p] != '\n'; ++p) {
    const ClassifiedLetter& letter = classified[word[p]];
    if (letter.letter == unpreparedLetter) return false;
    if (letter.letter == separatorLetter) {
      if (length > 0) break;
      if (p >= leadingSeparatorLimit) return false;
      continue;
    }
    if (length == static_cast<int32_t>(preparedLetterCapacity)) return false;
    if (length == 0) wordStart = p;
    ++length;
    letters[length] = letter.letter;
    values[length] = letter.initialValue;
    if (letter.callsHook && hook) hook->OnLetter(static_cast<uint32_t>(p), &values[length], &letters[length]);
  }
  if (length == 0) wordStart = p;
  wordEnd = wordStart + length;
  letters[length + 1] = '.';
  letters[length + 2] = 0;
  values[length + 1] = '0';
  values[length + 2] = '0';
  values[length + 3] = 0;
  return true;
}

void PatternHyphenator::IndexPatterns() {
  for (unsigned code = 0; code < 256; ++code)
    classified[code] = ClassifyLetter(static_cast<uint8_t>(code), patterns.letterClasses[code]);
  packed = packedTrie.Pack(patterns.trie);
}

template <class Walk>
void PatternHyphenator::ApplyPatterns(const Walk& walk, PreparedWord& prepared) const {
  const int32_t last = prepared.wordEnd - prepared.wordStart + 1;
  for (int32_t start = 0; start <= last; ++start)
    if (MatchFrom(walk, prepared, start)) return;
}

template <class Walk>
bool PatternHyphenator::MatchFrom(const Walk& walk, PreparedWord& prepared, int32_t start) const {
  // The trailing '.', whose match ends the word's scan.
  const int32_t last = prepared.wordEnd - prepared.wordStart + 1;
  auto at = walk.Root();
  for (int32_t i = start;; ++i) {
    uint16_t op = 0;
    if (!walk.Step(at, prepared.letters[i], op)) return false;
    if (op != 0) ApplyOps(prepared, i, op);
    if (i == last) return true;
  }
}

void PatternHyphenator::ApplyOps(PreparedWord& prepared, int32_t index, uint16_t op) const {
  const PatternTrie& trie = patterns.trie;
  // The file reader took only chains that end within the table. Entries
  // that a malformed file places outside the word are passed over.
  const int32_t beyond = prepared.wordEnd - prepared.wordStart + 2;
  int32_t x = index + 2;
  for (; op != 0; op = trie.Op(op).opNext) {
    const PatternOp& entry = trie.Op(op);
    x -= entry.opDistance;
    if (x < 0 || x > beyond) continue;
    const auto digit = static_cast<uint8_t>('0' + entry.opValue);
    uint8_t& value = prepared.values[x];
    if (value < digit) value = digit;
  }
}

void PatternHyphenator::MarkBreaks(const PreparedWord& prepared, uint32_t* breakCodes, uint8_t* changeBytes,
                                   const uint8_t* word) const {
  bool afterHyphen = false;
  for (int32_t p = prepared.wordStart + 2; p <= prepared.wordEnd - 2; ++p) {
    if (prepared.LetterAt(p) == '-') {
      breakCodes[p] = BreakAfterHyphen;
      afterHyphen = true;
    } else if ((prepared.values[p + 1 - prepared.wordStart] & 1) == 0) {
      afterHyphen = false;
    } else if (prepared.LetterAt(p - 1) != '-' && prepared.LetterAt(p + 2) != '-') {
      if (!afterHyphen) breakCodes[p - 1] = BreakHyphen;
      afterHyphen = false;
      if (AsksForHook(patterns.letterClasses[word[p]]) && hook) {
        hook->OnBreak(static_cast<uint32_t>(p), &changeBytes[p - 1], &breakCodes[p - 1]);
        if (changeBytes[p - 1] != ' ') breakCodes[p - 1] = BreakWithChange;
      }
    }
  }
}
