#include "hyphenator/PatternHyphenator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/Probes.h"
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

}  // namespace

PatternHyphenator::PatternHyphenator() = default;
PatternHyphenator::~PatternHyphenator() = default;

ResultCode PatternHyphenator::LoadPatterns(const char16_t* patternPath) {
  patternsLoaded = false;
  if (!ReadPatternFile(patternPath, patterns)) {
    patterns.trie.Clear();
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
}

ResultCode PatternHyphenator::HyphenateByPatterns(const char16_t* word, uint32_t length, HyphenOutput& output,
                                                  ReaderWriterLock& lock, const LexiconsInForce* callers) const {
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
  // The case class goes into the host's record, which has passed only a
  // read probe: a record that cannot be written ends the call with
  // ResultBadArgument before anything is written, not with a fault.
  if (letterWord[0] != 0 && ProbeWritable(&output.caseClass, sizeof output.caseClass) != ResultOk)
    return ResultBadArgument;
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
    ApplyPatterns(prepared);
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
    const ClassifiedLetter classified = ClassifyLetter(word[p], patterns.letterClasses[word[p]]);
    if (classified.letter == unpreparedLetter) return false;
    if (classified.letter == separatorLetter) {
      if (length > 0) break;
      if (p >= leadingSeparatorLimit) return false;
      continue;
    }
    if (length == static_cast<int32_t>(preparedLetterCapacity)) return false;
    if (length == 0) wordStart = p;
    ++length;
    letters[length] = classified.letter;
    values[length] = classified.initialValue;
    if (classified.callsHook && hook) hook->OnLetter(static_cast<uint32_t>(p), &values[length], &letters[length]);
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
  const PatternTrie& trie = patterns.trie;
  std::memset(rootChildren, 0, sizeof rootChildren);
  // Siblings ascend strictly, so the root has at most 256 children.
  uint32_t rank = 0;
  for (uint16_t child = trie.Node(0).firstChild; child != 0; child = trie.Node(child).nextSibling, ++rank) {
    const uint8_t c = trie.Node(child).nodeChar;
    rootChildren[c] = child;
    rootChildRanks[c] = static_cast<uint8_t>(rank);
    uint16_t* const row = grandChildren[rank];
    std::memset(row, 0, sizeof grandChildren[rank]);
    for (uint16_t next = trie.Node(child).firstChild; next != 0; next = trie.Node(next).nextSibling)
      row[trie.Node(next).nodeChar] = next;
  }
  listsFlat = LayOutChildLists();
}

bool PatternHyphenator::LayOutChildLists() {
  const PatternTrie& trie = patterns.trie;
  const size_t nodeCount = trie.NodeCount();
  // A tree has one list entry a node; a file whose lists share their tails
  // may ask for far more, and then walks the sibling links instead.
  const size_t entryLimit = 2 * patternNodeCapacity;
  try {
    childLists.assign(nodeCount, ChildList{});
    childLetters.clear();
    childNodes.clear();
    // Where each list start was laid out, with its length; length 0: not yet.
    std::vector<ChildList> laidOut(nodeCount);
    for (size_t node = 0; node < nodeCount; ++node) {
      const PatternNode& here = trie.Node(static_cast<uint16_t>(node));
      ChildList& list = childLists[node];
      list.op = here.nodeOp;
      if (here.firstChild == 0) continue;
      ChildList& start = laidOut[here.firstChild];
      if (start.length == 0) {
        start.begin = static_cast<uint32_t>(childLetters.size());
        for (uint16_t child = here.firstChild; child != 0; child = trie.Node(child).nextSibling) {
          childLetters.push_back(trie.Node(child).nodeChar);
          childNodes.push_back(child);
        }
        // Siblings ascend strictly: a list holds at most 256.
        start.length = static_cast<uint16_t>(childLetters.size() - start.begin);
        if (childLetters.size() > entryLimit) return false;
      }
      list.begin = start.begin;
      list.length = start.length;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PatternHyphenator::ApplyPatterns(PreparedWord& prepared) const {
  for (int32_t start = prepared.wordStart - 1; start <= prepared.wordEnd; ++start)
    if (MatchFrom(prepared, start)) return;
}

inline uint16_t PatternHyphenator::ChildOf(uint16_t node, uint8_t c) const {
  if (!listsFlat) return patterns.trie.FindChild(node, c);
  const ChildList& list = childLists[node];
  const uint8_t* const letters = childLetters.data() + list.begin;
  for (uint32_t i = 0; i < list.length; ++i) {
    if (letters[i] == c) return childNodes[list.begin + i];
    if (letters[i] > c) return 0;
  }
  return 0;
}

bool PatternHyphenator::MatchFrom(PreparedWord& prepared, int32_t start) const {
  const int32_t wordEnd = prepared.wordEnd;
  const uint8_t first = prepared.LetterAt(start);
  uint16_t node = rootChildren[first];
  for (int32_t q = start;; ++q) {
    if (node == 0) return false;
    if (const uint16_t op = OpOf(node); op != 0) ApplyOps(prepared, q, op);
    if (q == wordEnd) return true;
    const uint8_t next = prepared.LetterAt(q + 1);
    node = q == start ? grandChildren[rootChildRanks[first]][next] : ChildOf(node, next);
  }
}

void PatternHyphenator::ApplyOps(PreparedWord& prepared, int32_t position, uint16_t op) const {
  const PatternTrie& trie = patterns.trie;
  // The file reader took only chains that end within the table. Entries
  // that a malformed file places outside the word are passed over.
  int32_t x = position + 2;
  for (; op != 0; op = trie.Op(op).opNext) {
    const PatternOp& entry = trie.Op(op);
    x -= entry.opDistance;
    if (x < prepared.wordStart - 1 || x > prepared.wordEnd + 1) continue;
    const auto digit = static_cast<uint8_t>('0' + entry.opValue);
    uint8_t& value = prepared.ValueBefore(x);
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
