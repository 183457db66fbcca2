// A small, changeable lexicon of text entries: the host's own words, the two
// kinds of replacement list and exclusion lists, in memory or backed by a
// text file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/FileChangeLock.h"
#include "engine/lexicon/AnalysisList.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/text/TextEncoding.h"
#include "engine/userlists/EntryStore.h"
#include "engine/userlists/UserListFile.h"
#include "platform/Platform.h"

struct CheckOutput;

constexpr uint32_t ListKindWords = 1;
constexpr uint32_t ListKindReplaceOffer = 2;  // word, TAB, replacement
constexpr uint32_t ListKindReplaceFinal = 3;  // word, blank, replacement
constexpr uint32_t ListKindExclusion = 4;

// The kinds of change that a list may hold unsaved.
constexpr uint8_t changeAdd = 1;
constexpr uint8_t changeDelete = 2;
constexpr uint8_t changeClear = 3;

class UserList : public Lexicon {
 public:
  UserList(uint32_t kind, bool fileBacked);

  ResultCode Flush() override;
  ResultCode Load(const char16_t* path, uint32_t createIfMissing) override;
  // 1 when an entry has the word's key, else 0. The entry's index is kept
  // in matchedEntry found or not (a replacement is fetched by it); a hit
  // leaves one analysis, its first entry marked as a user's word (bit 24).
  uint32_t Verify(const char16_t* word, int32_t& matchedEntry, AnalysisList& analyses) const;
  // A pair's entry gives its replacement, an empty one when it does not fit.
  bool GetReplacement(char16_t* buffer, uint32_t capacity, uint8_t* rating, int32_t entryIndex) override;
  uint32_t GetKind() const override { return kind; }
  bool IsEmpty() const override { return entries.GetCount() == 0; }
  uint32_t IsMainLexicon() const override { return 0; }
  uint32_t IsFileBacked() const override { return fileBacked ? 1 : 0; }
  uint32_t GetLanguage() const override { return language; }
  // A list with unsaved changes can always be written to.
  bool IsReadOnly() const override { return dirty == 0 && readOnly; }
  ResultCode AddEntry(const char16_t* entry) override;
  ResultCode DeleteEntry(const char16_t* word) override;
  ResultCode Clear() override;

  uint32_t GetSize() const { return static_cast<uint32_t>(entries.GetCount()); }
  ResultCode ListEntries(int32_t start, CheckOutput& output) const;
  const char16_t* Entry(size_t index) const { return entries.Entry(index); }

 private:
  // Writes the list whole to its file (UserListFile); once saved, the
  // list takes the file's new snapshot and has nothing left unsaved.
  ResultCode Save(const char16_t* path);
  // A change of a file-backed list runs under the file's change lock: the
  // file is read again when another program saved it since (BeginChange),
  // the change is made and kept in unsaved, and the list saved (EndChange).
  // Without the lock the change is made in memory only and fails as a
  // failed save does.
  ResultCode BeginChange(const FileChangeLock& lock);
  ResultCode EndChange(const FileChangeLock& lock);
  // Notes a change of a file-backed list before it is made; false when
  // memory runs out.
  bool Remember(uint8_t change, const char16_t* text);
  // Reads the file again when another program changed it since the list
  // last saw it, and makes the unsaved changes again on what it holds; a
  // failed re-read leaves the list as it was.
  ResultCode ReloadIfChanged(const char16_t* path);
  void ReplayUnsaved(UserListFile::Content& content);
  bool IsPairList() const { return kind == ListKindReplaceOffer || kind == ListKindReplaceFinal; }

  const uint32_t kind;
  const bool fileBacked;
  EntryStore entries;
  uint32_t dirty = 0;
  uint32_t language = 0;
  TextEncoding encoding;
  bool readOnly = false;
  // The file as last read or written: only its size and time are compared.
  platform::FileStatus fileStatus{};
  // The changes of a file-backed list that its file does not have yet, in
  // the order they were made: what another program saved since is read in
  // under them, never written over.
  struct UnsavedChange {
    uint8_t change;  // changeAdd, changeDelete or changeClear
    std::u16string text;
  };
  std::vector<UnsavedChange> unsaved;
};
