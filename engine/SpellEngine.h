// The engine object: one per speller session and one per hyphenator
// instance. It owns the host's options, the table of open lexicons (index =
// lexicon handle, slot 0 always empty) with the three built-in user lists,
// the check driver's carry-over state and its own lock.
//
// It stands at the top of the engine and calls down, and declares only what
// the exports and the hyphenator call: opening, closing, the options and the
// lifecycle are its own; a check goes to the check driver (checking/) or the
// suggester (suggestions/), the user-dictionary calls to the user dictionary
// (userlists/), each handed the part of the state that it needs.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/LexiconsInForce.h"
#include "engine/ReaderWriterLock.h"
#include "engine/checking/CallListCache.h"
#include "engine/checking/CheckDriver.h"
#include "engine/checking/HyphenationAnswer.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/LexiconTable.h"
#include "engine/text/CarryOver.h"
#include "engine/userlists/UserDictionary.h"
#include "include/SpellerInterface.h"

struct CheckInput;
struct CheckOutput;
struct LexiconOpenIn;
struct LexiconOpenOut;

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

  // The caller has probed the records, the text, the entries and the
  // buffer (as the export does in one batch); lexiconsReadable says whether
  // the lexicon array passed its probe, which fails the call only where
  // the array is first needed.
  ResultCode Check(uint32_t command, const CheckInput& input, CheckOutput& output, bool lexiconsReadable);
  // Dictionary hyphenation, for the hyphenator (CheckDriver::HyphenateWord).
  HyphenationAnswer HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer, uint32_t capacity,
                                  const LexiconsInForce* inForce = nullptr);

  // The user-dictionary calls and the built-in lists, over this engine's
  // lexicon table and lock.
  UserDictionary Dictionary() { return UserDictionary(lexicons, engineLock); }

 protected:
  std::atomic<uint32_t> optionWord{0};
  std::atomic<uint32_t> threshold{213};
  LexiconTable lexicons;
  std::atomic<uint16_t> expectedLanguage{0xFFFF};
  ReaderWriterLock engineLock;
  // The sentence state and the previous word.
  CarryOver carryOver;
  // What of the checks' lexicon lists the lexicon table alone decides.
  CallListCache callLists;

 private:
  ResultCode OpenMainLexicon(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);
  // The caller holds engineLock exclusively. Writes the lexicon's language
  // once the file was loaded and the handle once it was registered.
  ResultCode LoadMainLexicon(const char16_t* path, uint32_t expected, LexiconOpenOut& out);
  ResultCode OpenUserList(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected);

  CheckDriver Driver() { return CheckDriver(optionWord, carryOver, lexicons, engineLock, callLists); }
};
