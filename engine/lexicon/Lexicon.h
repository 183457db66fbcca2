// Every dictionary the engine consults: the main lexicon (MainLexicon) and
// the user lists (UserList, userlists/) behind one set of virtual
// operations. Words passed in are in stored form: a single '-' marks a
// hyphenation point, "--" a real hyphen.
//
// A lexicon is data. Verifying a word in it, looking up a word's stored
// form, and its suggestion and anagram searches are walks over that data,
// which the layers above run (Verifier in checking/, Suggester in
// suggestions/); they tell the two kinds apart by IsMainLexicon, and every
// lexicon that is not a main lexicon is a user list.
#pragma once

#include <cstdint>

#include "engine/lexicon/FlagTable.h"
#include "include/ProofingInterface.h"

class Lexicon {
 public:
  Lexicon() = default;
  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;

  // The operations in the order of their slots, the walks left out; the
  // defaults are what a lexicon that does not override them answers.
  virtual ~Lexicon();
  virtual ResultCode Flush() { return ResultOk; }
  virtual ResultCode Load(const char16_t* path, uint32_t createIfMissing) = 0;
  // Whether the entry at entryIndex gave a replacement (into buffer).
  virtual bool GetReplacement(char16_t* /*buffer*/, uint32_t /*capacity*/, uint8_t* /*rating*/,
                              int32_t /*entryIndex*/) {
    return false;
  }
  virtual uint32_t GetKind() const = 0;
  virtual uint32_t IsMainLexicon() const = 0;
  virtual uint32_t IsFileBacked() const = 0;
  virtual uint32_t GetLanguage() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual ResultCode AddEntry(const char16_t* /*word*/) { return ResultBadArgument; }
  virtual ResultCode DeleteEntry(const char16_t* /*word*/) { return ResultBadArgument; }
  virtual ResultCode Clear() { return ResultBadArgument; }
  // Beyond the slots above: holds no word to verify, suggest or look up, so
  // that a call may pass it over.
  virtual bool IsEmpty() const { return false; }

  // Classes of the analyses that attach to a part before them (FlagTable).
  uint64_t AttachClasses() const { return flagTable.AttachClasses(); }

 protected:
  // The file's path, an owned copy on the C heap; null for a lexicon that
  // keeps none.
  char16_t* path = nullptr;
  // The analyses that the terminal nodes of the lexicon's words refer to.
  FlagTable flagTable;
};
