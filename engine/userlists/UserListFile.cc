#include "engine/userlists/UserListFile.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/files/RollbackCopy.h"
#include "engine/text/WideString.h"

namespace {

constexpr size_t lineCapacity = 4096;

bool IsBlankOrTab(char16_t u) { return u == u' ' || u == u'\t'; }

// The stored form: a soft hyphen is a hyphenation point ('-'), '-' and the
// non-breaking hyphen are real hyphens ("--").
void AppendStoredForm(std::u16string& out, const std::u16string& line) {
  for (char16_t u : line) {
    if (u == 0x00AD) {
      out += u'-';
    } else if (u == u'-' || u == 0x2011) {
      out += u"--";
    } else {
      out += u;
    }
  }
}

// One whole line of the file, however long: a piece that fills the buffer
// continues on the next read.
bool ReadWholeLine(EncodedStream& text, TextEncoding encoding, std::u16string& line) {
  char16_t buffer[lineCapacity];
  line.clear();
  bool any = false;
  while (ReadEncodedLine(text, buffer, lineCapacity, encoding)) {
    any = true;
    const size_t length = WideLength(buffer);
    line.append(buffer, length);
    if (length < lineCapacity - 1) break;
  }
  return any;
}

}  // namespace

void ParseLanguageLine(const char16_t* line, uint32_t& language) {
  if (line[0] != u'#' || line[1] != u'L' || line[2] != u'I' || line[3] != u'D') return;
  const char16_t* p = line + 4;
  while (IsBlankOrTab(*p)) ++p;
  if (*p < u'0' || *p > u'9') return;
  uint32_t value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) value = value * 10 + static_cast<uint32_t>(*p - u'0');
  language = value;
}

ResultCode UserListFile::Read(uint32_t createIfMissing, Content& content) const {
  GetFileStatus(path, content.status);
  std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenRead | OpenBinary);
  if (!stream) {
    // Only a file that is not there may be started afresh: one that exists
    // but cannot be read (a folder, no permission) is never replaced.
    if (createIfMissing == 0 || FileExists(path)) return ResultUserListMissing;
    content.created = true;
    return ResultOk;
  }
  content.encoding = DetectByteOrderMark(*stream);
  if (content.encoding == EncodingLatin1) content.encoding = EncodingCp1252;
  content.readOnly = TestFileAccess(path, 2) != 0;
  if (content.status.size < -1) return ResultUserListReadError;

  try {
    std::u16string line, stored;
    bool languageSeen = false;
    EncodedStream text(*stream);
    while (ReadWholeLine(text, content.encoding, line)) {
      if (!line.empty() && line[0] == u'#') {
        if (!languageSeen) ParseLanguageLine(line.c_str(), content.language);
        languageSeen = true;
        continue;
      }
      size_t end = line.find_first_of(u"\r", 0, 2);  // a CR or U+0000 ends the content
      if (end == std::u16string::npos) end = line.size();
      while (end > 0 && IsBlankOrTab(line[end - 1])) --end;
      if (end == 0) continue;
      line.resize(end);
      stored.clear();
      AppendStoredForm(stored, line);
      content.entries.Append(stored.data(), stored.size());
    }
    // A failed read is not the end of the file: a partial list must not
    // replace the user's words at the next save.
    if (stream->Broken()) return ResultUserListReadError;
    content.entries.Sort();
  } catch (const std::exception&) {
    return ResultOutOfMemory;
  }
  return ResultOk;
}

ResultCode UserListFile::WriteContent(FileStream& stream, const Text& text) {
  const EntryStore& entries = text.entries;
  const TextEncoding encoding = text.encoding;
  if (entries.GetCount() == 0) return ResultOk;
  bool written = WriteByteOrderMark(stream, encoding);
  if (text.language != 0 && text.language != 0xFFFF) {
    char number[32];
    std::snprintf(number, sizeof number, "#LID %ld", static_cast<long>(static_cast<int32_t>(text.language)));
    char16_t line[32];
    size_t i = 0;
    for (; number[i] != 0; ++i) line[i] = static_cast<unsigned char>(number[i]);
    line[i] = 0;
    written = written && WriteEncodedLine(stream, line, encoding);
  }
  std::u16string fileForm;
  for (size_t i = 0; written && i < entries.GetCount(); ++i) {
    const char16_t* entry = entries.Entry(i);
    fileForm.resize(WideLength(entry) + 1);
    ToFileForm(entry, fileForm.data());
    written = WriteEncodedLine(stream, fileForm.data(), encoding);
  }
  return written ? ResultOk : ResultUserListWriteFailed;
}

ResultCode UserListFile::Save(const Text& text, platform::FileStatus& saved) const {
  // A read-only file is not rewritten, whoever runs the host.
  if (FileExists(path) && TestFileAccess(path, 2) != 0) return ResultUserListWriteFailed;

  // The new content goes to a file of its own beside the list's, which then
  // takes the list file's place in one step: a failure at any point leaves
  // the old file as it was. Behind a symbolic link that place is the link's
  // target, so that the link stays and whatever shares the target sees
  // the change. Saves run under the list's change lock, so whatever new
  // files lie beside the target were left by saves that were killed.
  std::u16string target, temporary;
  std::unique_ptr<FileStream> stream;
  if (FinalPath(path, target)) {
    RemoveLeftoversBeside(target.c_str());
    stream = CreateFileBeside(target.c_str(), temporary);
  }
  // No file can be made in the folder, or the link leads nowhere that can
  // be named; the list's own file may still be writable.
  if (!stream) return SaveInPlace(text, saved);
  const bool written = WriteContent(*stream, text) == ResultOk && stream->Commit();
  const bool closed = stream->Close();
  stream.reset();
  // The snapshot is the new file's own, taken before it is in place: once
  // it is, another process may take the list's lock on it and save again
  // before this one could look.
  if (!written || !closed || GetFileStatus(temporary.c_str(), saved) != 0 ||
      !ReplaceFile(temporary.c_str(), target.c_str())) {
    RemoveFile(temporary.c_str());
    return ResultUserListWriteFailed;
  }
  return ResultOk;
}

ResultCode UserListFile::SaveInPlace(const Text& text, platform::FileStatus& saved) const {
  if (!FileExists(path)) {
    // Nothing there to keep: the file is written afresh, and goes again
    // when it could not be written whole.
    std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenWrite | OpenTruncate | OpenBinary);
    if (!stream) return ResultUserListWriteFailed;
    const bool written = WriteContent(*stream, text) == ResultOk && stream->Commit();
    const bool closed = stream->Close();
    stream.reset();
    if (!(written && closed)) {
      RemoveFile(path);
      return ResultUserListWriteFailed;
    }
    GetFileStatus(path, saved);
    return ResultOk;
  }

  // The one copy of the list is rewritten: what it held is kept first where
  // a killed save leaves it to be put back (RollbackCopy), and the disk
  // must have room for the new content before its first byte goes in, so a
  // full disk fails the save with the file untouched. Where nothing can be
  // reserved, the old bytes are written back should the new ones not fit.
  FileStream counter{FileStream::CountOnly{}};
  if (WriteContent(counter, text) != ResultOk) return ResultUserListWriteFailed;
  const uint64_t newLength = counter.Position();
  std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenRead | OpenWrite | OpenBinary);
  if (!stream) return ResultUserListWriteFailed;
  const int64_t oldLength = stream->Length();
  if (oldLength < 0) return ResultUserListWriteFailed;
  std::string oldBytes;
  try {
    oldBytes.resize(static_cast<size_t>(oldLength));
  } catch (const std::exception&) {
    return ResultUserListWriteFailed;
  }
  if (stream->ReadBlock(oldBytes.data(), oldBytes.size()) != oldBytes.size() || !stream->Seek(0))
    return ResultUserListWriteFailed;
  RollbackCopy rollback;
  if (oldLength > 0) rollback.Keep(path, oldBytes);
  switch (stream->Reserve(newLength)) {
    case platform::Reservation::Made:
    case platform::Reservation::Unsupported:
      break;
    case platform::Reservation::NoSpace:
      // Reserving may have moved the end out (Windows) before it failed.
      if (stream->Length() != oldLength) stream->SetLength(static_cast<uint64_t>(oldLength));
      rollback.Discard();
      return ResultUserListWriteFailed;
  }
  const bool written = WriteContent(*stream, text) == ResultOk && stream->SetLength(newLength) && stream->Commit();
  const bool closed = stream->Close();
  stream.reset();
  // A copy that stays would be put back over the new content by the next
  // reader: the save then counts as failed, which it will be.
  if (written && closed) {
    if (!rollback.Discard()) return ResultUserListWriteFailed;
    GetFileStatus(path, saved);
    return ResultOk;
  }
  // A file that could not be given its old bytes back keeps its copy for
  // the next reader.
  if (oldLength == 0 || RestoreInPlace(oldBytes)) rollback.Discard();
  return ResultUserListWriteFailed;
}

ResultCode UserListFile::PutBackUnfinishedSave(const FileChangeLock* held) const {
  if (!RollbackCopy::Exists(path)) return ResultOk;
  // Only under the lock: the copy may be that of a save running now.
  if (held != nullptr) return RollbackCopy::PutBack(path) ? ResultOk : ResultUserListReadError;
  const FileChangeLock lock(path);
  if (!lock.Held()) return ResultUserListReadError;
  return RollbackCopy::PutBack(path) ? ResultOk : ResultUserListReadError;
}

bool UserListFile::RestoreInPlace(const std::string& oldBytes) const {
  std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenRead | OpenWrite | OpenBinary);
  if (!stream) return false;
  bool written = true;
  for (size_t i = 0; written && i < oldBytes.size(); ++i) written = stream->WriteByte(static_cast<uint8_t>(oldBytes[i]));
  written = written && stream->SetLength(oldBytes.size()) && stream->Commit();
  return stream->Close() && written;
}
