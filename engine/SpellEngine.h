// The engine object: one per speller session and one per hyphenator
// instance. It owns the host's options, the table of open lexicons (index =
// lexicon handle, slot 0 always empty), the three built-in user lists, the
// check driver's carry-over state and its own lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "engine/ResultCodes.h"
#include "engine/checking/VerifyResults.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/text/Tokeniser.h"

class UserList;
struct LexiconOpenIn;
struct LexiconOpenOut;
struct CheckInput;
struct CheckOutput;
struct CheckContext;
struct TrieSearch;
struct TrieNode;
class FlagTable;

constexpr uint32_t OptionSuggestFromUserFiles = 0x1;
constexpr uint32_t OptionIgnoreAllCaps = 0x2;
constexpr uint32_t OptionIgnoreDigits = 0x4;
constexpr uint32_t OptionIgnoreRoman = 0x8;
constexpr uint32_t OptionRepeatedWords = 0x40;
constexpr uint32_t OptionRatings = 0x400;
constexpr uint32_t OptionIgnoreSingleLetters = 0x20000;
constexpr uint32_t OptionIgnoreCapitalised = 0x40000;
// SetOptions accepts these bits and keeps the supported ones.
constexpr uint32_t OptionsAccepted = 0x7044F;
constexpr uint32_t OptionsSupported = 0x6044F;

constexpr int32_t BuiltinTypeCount = 3;

// What HyphenateWord answers when no open lexicon gives the word's form:
// the caller then hyphenates by its patterns. It is no result code, though
// it has the value of ResultOutOfMemory, which a range too long for a word
// would have given.
constexpr uint32_t HyphenationNotFound = 1;
static_assert(HyphenationNotFound == ResultOutOfMemory);
constexpr size_t previousWordCapacity = wordBufferUnits;

class SpellEngine {
 public:
  SpellEngine();
  SpellEngine(const SpellEngine&) = delete;
  SpellEngine& operator=(const SpellEngine&) = delete;
  ~SpellEngine();

  ResultCode Init(const uint32_t* apiVersion);
  ResultCode Terminate(uint32_t force);
  void ReleaseLock();

  ResultCode SetOptions(uint32_t option, uint32_t value);
  ResultCode GetOptions(uint32_t option, uint32_t* out);
  ResultCode DebugCommand(uint32_t command);

  ResultCode OpenLex(const LexiconOpenIn& in, LexiconOpenOut& out);
  ResultCode CloseLex(int32_t handle, uint32_t force);
  int32_t GetBuiltinList(uint32_t type);

  // The caller has probed the records, the text, the entries and the
  // buffer (as the export does in one batch); lexiconsReadable says whether
  // the lexicon array passed its probe, which fails the call only where
  // the array is first needed.
  ResultCode Check(uint32_t command, const CheckInput& input, CheckOutput& output, bool lexiconsReadable);
  // Cuts the first word of the range for the suggestion commands and for
  // dictionary hyphenation: call list, word, position and case code.
  ResultCode AnalyseWord(CheckContext& context, char16_t* word, const CheckInput& input, CheckOutput& output);
  ResultCode BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode);
  ResultCode AddToCallList(CheckContext& context, int64_t handle, uint32_t mode);
  // A verdict: accepted, unknown, replaced, or known only with other hyphens.
  VerifyResult VerifyWithVariants(CheckContext& context, const char16_t* word, const CheckInput& input,
                                  CheckOutput* output);
  // A verification result over the call list; replacements are appended to
  // the output when one is given.
  VerifyResult VerifyInLexicons(CheckContext& context, const char16_t* word, CheckOutput* output);
  VerifyResult VerifyVariant(CheckContext& context, const char16_t* word, CheckOutput* output);
  VerifyResult VerifyInLexicon(CheckContext& context, const char16_t* word, Lexicon& lexicon, CheckOutput* output);
  // The text without its hyphenation points, verified over the context's
  // call list without an output record (a compound's joined text).
  VerifyResult ReverifyWhole(CheckContext& context, const char16_t* text);

  // Commands 3 and 7 over the context's call list and word; the output's
  // status.
  uint32_t Suggest(CheckContext& context, CheckOutput& output);
  uint32_t SuggestAnagrams(CheckContext& context, CheckOutput& output);
  // Every word end that a suggestion or anagram search reaches within its
  // ceiling: continued as a compound into the main lexicons while input is
  // left, else verified, re-cased and offered. 0.
  uint32_t TakeCandidate(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                         const char16_t* input, int32_t cost);
  // The word's stored form from the first open lexicon that knows it, with
  // U+00AD at every permitted break, into buffer: ResultOk, or
  // HyphenationNotFound (also when the form does not fit), or the result of
  // the word's analysis. With
  // inForce given and not holding, ResultBadLexiconId and nothing searched.
  ResultCode HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer, uint32_t capacity,
                           const LexiconsInForce* inForce = nullptr);
  // ResultOk or HyphenationNotFound.
  ResultCode LookupFormInLexicons(CheckContext& context, const char16_t* word, CheckOutput& output);

  ResultCode AddUdr(int32_t handle, const char16_t* word);
  ResultCode AddChangeUdr(uint32_t type, const char16_t* word, const char16_t* replacement);
  ResultCode DelUdr(int32_t handle, const char16_t* word);
  ResultCode ClearUdr(int32_t handle);
  ResultCode GetSizeUdr(int32_t handle, uint32_t* count);
  ResultCode GetListUdr(int32_t handle, int32_t start, CheckOutput& output);

  // The tokeniser. Positions are pointers into the host's text; textEnd is
  // the end of the whole text: a unit at or past it counts as absent, while
  // a unit just past last (the end of the range) may still be looked at.
  const char16_t* SkipSeparators(const char16_t* first, const char16_t* last, const char16_t* textEnd);
  // Copies the word at src into dst (wordBufferUnits units) and returns the
  // text units it consumed; 0 when no word starts at src.
  static size_t TakeWord(char16_t* dst, const char16_t* src, const char16_t* last, const char16_t* textEnd,
                         uint32_t& flags);
  // The whole range as one word, cut only before a trailing run of units
  // that are no letters or digits.
  static size_t TakeSuggestWord(char16_t* dst, const char16_t* src, const char16_t* last,
                                const char16_t* textEnd, uint32_t& flags, const char16_t*& start);
  uint32_t OptionWord() const { return optionWord.load(); }
  int16_t SentenceState() const { return sentenceState.load(); }
  const char16_t* PreviousWord() const { return previousWord; }
  // Gives the separator skip a previous word to empty or keep.
  void SetPreviousWordForTest(const char16_t* word);

  // The caller holds engineLock exclusively. A result not below
  // lexiconTableSize means the lexicon was not registered.
  int64_t RegisterLexicon(Lexicon* lexicon);
  void ReleaseLexiconSlot(int32_t handle);

  // The open lexicon of a handle, or null.
  Lexicon* LexiconAt(int64_t handle) const;
  int32_t LexiconTableSize() const { return lexiconTableSize; }
  int64_t BuiltinListId(uint32_t type) const { return builtinListId[type].load(); }
  int64_t ExclusionListId() const { return exclusionListId.load(); }
  uint16_t ExpectedLanguage() const { return expectedLanguage.load(); }

 private:
  ResultCode OpenMainLexicon(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);
  // The caller holds engineLock exclusively. Writes the lexicon's language
  // once the file was loaded and the handle once it was registered.
  ResultCode LoadMainLexicon(const char16_t* path, uint32_t expected, LexiconOpenOut& out);
  ResultCode OpenUserList(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);
  // The open user list of a handle, or null (also for a main lexicon).
  UserList* UserListAt(int32_t handle) const;
  // One lexicon's verdict on the word, without an output record.
  VerifyResult VerifyQuietly(CheckContext& context, const char16_t* word, Lexicon& lexicon);
  // Every remembered handle that names the slot becomes -1.
  void ForgetHandle(int64_t handle);
  // Commands 2 and 10 under the engine lock.
  ResultCode VerifyRange(uint32_t command, const CheckInput& input, CheckOutput& output, bool lexiconsReadable);
  // The repeated-word test: compares the word with previousWord, then keeps
  // the word there. True when they are equal ignoring case.
  bool RepeatsPreviousWord(const char16_t* word);
  void ClearPreviousWord();
  // The all-capitals word against the stored forms of the call list.
  VerifyResult MatchStoredForms(CheckContext& context, const char16_t* word, bool& mismatch);

  std::atomic<uint32_t> optionWord{0};
  std::atomic<int16_t> sentenceState{0};
  std::atomic<uint32_t> threshold{213};
  std::vector<std::unique_ptr<Lexicon>> lexiconTable;
  std::atomic<int64_t> builtinListId[BuiltinTypeCount];
  std::atomic<int64_t> exclusionListId{-1};
  int32_t lexiconTableSize = 0;
  std::atomic<uint16_t> expectedLanguage{0xFFFF};
  ReaderWriterLock engineLock;
  char16_t previousWord[previousWordCapacity] = {};
  // Guards the copy into previousWord and the comparison with it, which
  // concurrent checks of the session share; taken after engineLock. Unit 0
  // is also emptied outside it, always through a single atomic store.
  std::mutex carryOverMutex;
};
