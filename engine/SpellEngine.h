// The engine object: one per speller session and one per hyphenator
// instance. It owns the host's options, the table of open lexicons (index =
// lexicon handle, slot 0 always empty) with the three built-in user lists,
// the check driver's carry-over state and its own lock.
//
// It stands at the top of the engine and calls down: opening, closing, the
// options and the lifecycle are its own; every other operation is its face
// over a type below, which it hands the part of its state that the type
// needs: the tokeniser (text/), the lexicon table (lexicon/), the user
// dictionary (userlists/), the check driver and the verifier (checking/)
// and the suggester (suggestions/).
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "engine/checking/CallListCache.h"
#include "engine/checking/CheckDriver.h"
#include "engine/checking/HyphenationAnswer.h"
#include "engine/checking/VerifyResults.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/LexiconTable.h"
#include "engine/text/CarryOver.h"
#include "engine/text/Tokeniser.h"
#include "include/SpellerInterface.h"

class FlagTable;
class UserDictionary;
struct CheckContext;
struct CheckInput;
struct CheckOutput;
struct LexiconOpenIn;
struct LexiconOpenOut;
struct SuggestSearch;
struct TrieNode;

class SpellEngine {
 public:
  SpellEngine() = default;
  SpellEngine(const SpellEngine&) = delete;
  SpellEngine& operator=(const SpellEngine&) = delete;
  ~SpellEngine() = default;

  ResultCode Init(const uint32_t* apiVersion);
  ResultCode Terminate(uint32_t force);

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
  // The check driver's steps (CheckDriver).
  ResultCode AnalyseWord(CheckContext& context, char16_t* word, const CheckInput& input, CheckOutput& output);
  ResultCode BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode);
  ResultCode AddToCallList(CheckContext& context, int64_t handle, uint32_t mode);
  // The verifier's (Verifier), over a context of this engine.
  VerifyResult VerifyWithVariants(CheckContext& context, const char16_t* word, const CheckInput& input,
                                  CheckOutput* output);
  VerifyResult VerifyInLexicons(CheckContext& context, const char16_t* word, CheckOutput* output);
  VerifyResult VerifyVariant(CheckContext& context, const char16_t* word, CheckOutput* output);
  VerifyResult VerifyInLexicon(CheckContext& context, const char16_t* word, Lexicon& lexicon, CheckOutput* output);
  VerifyResult ReverifyWhole(CheckContext& context, const char16_t* text);
  // The suggester's (Suggester): commands 3 and 7 over the context's call
  // list and word, and what becomes of a word end of a search.
  uint32_t Suggest(CheckContext& context, CheckOutput& output);
  uint32_t SuggestAnagrams(CheckContext& context, CheckOutput& output);
  uint32_t TakeCandidate(SuggestSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                         const char16_t* input, int32_t cost);
  // Dictionary hyphenation (CheckDriver::HyphenateWord).
  HyphenationAnswer HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer, uint32_t capacity,
                                  const LexiconsInForce* inForce = nullptr);
  bool LookupFormInLexicons(CheckContext& context, const char16_t* word, CheckOutput& output);

  // The user dictionary's (UserDictionary).
  ResultCode AddUdr(int32_t handle, const char16_t* word);
  ResultCode AddChangeUdr(uint32_t type, const char16_t* word, const char16_t* replacement);
  ResultCode DelUdr(int32_t handle, const char16_t* word);
  ResultCode ClearUdr(int32_t handle);
  ResultCode GetSizeUdr(int32_t handle, uint32_t* count);
  ResultCode GetListUdr(int32_t handle, int32_t start, CheckOutput& output);

  // The tokeniser's (Tokeniser), on this engine's carry-over.
  const char16_t* SkipSeparators(const char16_t* first, const char16_t* last, const char16_t* textEnd);
  static size_t TakeWord(char16_t* dst, const char16_t* src, const char16_t* last, const char16_t* textEnd,
                         uint32_t& flags);
  static size_t TakeSuggestWord(char16_t* dst, const char16_t* src, const char16_t* last,
                                const char16_t* textEnd, uint32_t& flags, const char16_t*& start);
  uint32_t OptionWord() const { return optionWord.load(); }
  // What the checks of this engine carry from call to call; a check context
  // of the engine is built on it.
  CarryOver& CarryOverState() { return carryOver; }
  int16_t SentenceState() const { return carryOver.SentenceState(); }
  const char16_t* PreviousWord() const { return carryOver.PreviousWord(); }
  void SetPreviousWordForTest(const char16_t* word);

  // The lexicon table's (LexiconTable). The caller of RegisterLexicon holds
  // engineLock exclusively; a result not below LexiconTableSize means the
  // lexicon was not registered.
  int64_t RegisterLexicon(Lexicon* lexicon);
  void ReleaseLexiconSlot(int32_t handle);
  // The open lexicon of a handle, or null.
  Lexicon* LexiconAt(int64_t handle) const;
  int32_t LexiconTableSize() const { return lexicons.Size(); }
  int64_t BuiltinListId(uint32_t type) const { return lexicons.BuiltinListId(type); }
  int64_t ExclusionListId() const { return lexicons.ExclusionListId(); }
  uint16_t ExpectedLanguage() const { return expectedLanguage.load(); }

 private:
  ResultCode OpenMainLexicon(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);
  // The caller holds engineLock exclusively. Writes the lexicon's language
  // once the file was loaded and the handle once it was registered.
  ResultCode LoadMainLexicon(const char16_t* path, uint32_t expected, LexiconOpenOut& out);
  ResultCode OpenUserList(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);

  CheckDriver Driver() { return CheckDriver(optionWord, carryOver, lexicons, engineLock, callLists); }
  UserDictionary Dictionary();

  std::atomic<uint32_t> optionWord{0};
  std::atomic<uint32_t> threshold{213};
  LexiconTable lexicons;
  std::atomic<uint16_t> expectedLanguage{0xFFFF};
  ReaderWriterLock engineLock;
  // The sentence state and the previous word.
  CarryOver carryOver;
  // What of the checks' lexicon lists the lexicon table alone decides.
  CallListCache callLists;
};
