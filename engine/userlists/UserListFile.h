// A word list's or exclusion list's text file: one entry per line, an
// optional byte-order mark, comment lines and a "#LID" language line. The
// file is read whole when the list opens and rewritten whole after every
// change, so it always holds the list as it stands. Used under the file's
// FileChangeLock for everything but the first reading.
#pragma once

#include <cstdint>
#include <string>

#include "engine/files/FileChangeLock.h"
#include "engine/files/FileStream.h"
#include "engine/text/TextEncoding.h"
#include "engine/userlists/EntryStore.h"
#include "include/ProofingInterface.h"
#include "platform/Platform.h"

// Sets language when the line is a language line: "#LID", any blanks and
// TABs, then decimal digits.
void ParseLanguageLine(const char16_t* line, uint32_t& language);

class UserListFile {
 public:
  // What one reading of the file produced; put into a list only as a whole.
  struct Content {
    EntryStore entries;
    platform::FileStatus status{};
    uint32_t language = 0xFFFF;
    TextEncoding encoding = EncodingCp1252;
    bool readOnly = false;
    bool created = false;
  };

  // What a save writes: the entries in their sorted order, after the
  // language line when language is neither 0 nor 0xFFFF, in encoding.
  struct Text {
    const EntryStore& entries;
    uint32_t language;
    TextEncoding encoding;
  };

  explicit UserListFile(const char16_t* path) : path(path) {}

  ResultCode Read(uint32_t createIfMissing, Content& content) const;
  // Rewrites the file whole; saved gets the status of the file as written.
  ResultCode Save(const Text& text, platform::FileStatus& saved) const;
  // Puts back what a save in place that was killed half way replaced,
  // under the file's change lock (taken here when held is null).
  ResultCode PutBackUnfinishedSave(const FileChangeLock* held) const;

 private:
  static ResultCode WriteContent(FileStream& stream, const Text& text);
  // Rewrites the file's one copy, for a folder that takes no new file.
  ResultCode SaveInPlace(const Text& text, platform::FileStatus& saved) const;
  bool RestoreInPlace(const std::string& oldBytes) const;

  const char16_t* path;
};
