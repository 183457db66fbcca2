/*
 * A user list held as an EntryStore and, when it has a path, kept in step with its text file. Load
 * reads the file and takes its path, encoding, language and read-only state. Each change takes the
 * file's change lock and re-reads the file if its size or time moved since last seen. It then
 * replays the changes held in unsaved on top, makes the change and saves the whole list. dirty and
 * unsaved record what the file lacks; Flush writes them later, and a successful Save empties both.
 */
#include "engine/userlists/UserList.h"

#include "engine/InterfaceRecords.h"
#include "engine/files/FileSystem.h"
#include "engine/text/WideString.h"
#include "include/SpellerInterface.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace {

bool IsBlankOrTab(char16_t u) { return u == u' ' || u == u'\t'; }

}  // namespace

UserList::UserList(uint32_t kind, bool fileBacked)
    : kind(kind), fileBacked(fileBacked), encoding(fileBacked ? EncodingLatin1 : EncodingUtf16LE) {}

ResultCode UserList::Flush() {
  if (dirty == 0 || path == nullptr) return ResultOk;
  const FileChangeLock lock(path);
  if (!lock.Held()) return ResultUserListWriteFailed;
  // A file that is gone takes the list as this session has it.
  if (const ResultCode reloaded = BeginChange(lock); reloaded != ResultOk && reloaded != ResultUserListMissing)
    return reloaded;
  // The re-read may leave nothing unsaved, and then nothing is written.
  return dirty != 0 ? Save(path) : ResultOk;
}

uint32_t UserList::Verify(const char16_t* word, int32_t& matchedEntry, AnalysisList& analyses) const {
  size_t index;
  const bool found = entries.Find(word, index);
  // When nothing is found, matchedEntry holds the insertion position, which may equal the count.
  matchedEntry = static_cast<int32_t>(index);
  if (!found) return 0;
  analyses.listCount = 1;
  analyses.listEntries[0].code |= 0x01000000;
  return 1;
}

bool UserList::GetReplacement(char16_t* buffer, uint32_t capacity, uint8_t* rating, int32_t entryIndex) {
  if (kind == ListKindWords) return false;
  if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= entries.GetCount()) return false;
  const char16_t* entry = entries.Entry(entryIndex);
  // The replacement runs from after the first blank or TAB to '|' or the end: "teh\tthe|x" gives
  // "the". An entry with no separator gives an empty one.
  size_t start = 0;
  while (entry[start] != 0 && !IsBlankOrTab(entry[start])) ++start;
  if (entry[start] != 0) ++start;
  size_t end = start;
  while (entry[end] != 0 && entry[end] != u'|') ++end;
  const size_t length = end - start;
  // One unit beyond the terminator must be free: a 3-unit replacement needs a capacity of at least
  // 5, or an empty string is returned.
  if (length + 1 < capacity) {
    WideCopyBounded(buffer, entry + start, length);
    buffer[length] = 0;
  } else if (capacity > 0) {
    buffer[0] = 0;
  }
  if (rating != nullptr) *rating = 255;
  return true;
}

ResultCode UserList::Load(const char16_t* listPath, uint32_t createIfMissing) {
  const UserListFile file(listPath);
  if (const ResultCode restored = file.PutBackUnfinishedSave(nullptr); restored != ResultOk) return restored;
  UserListFile::Content content;
  const ResultCode read = file.Read(createIfMissing, content);
  fileStatus = content.status;
  // A missing file returns before anything is taken, so the list keeps its earlier path and
  // entries.
  if (read == ResultUserListMissing) return read;

  char16_t* copy = WideDuplicate(listPath);
  if (copy == nullptr) return ResultOutOfMemory;
  std::free(path);
  path = copy;
  encoding = content.encoding;
  language = content.language;
  readOnly = content.readOnly;
  // Other read failures still take the path and the file's settings but empty the entries.
  if (read != ResultOk) {
    entries.Release();
    return read;
  }
  entries = std::move(content.entries);
  // A newly created file counts as unsaved, so the next Flush writes it.
  dirty = content.created ? 1 : 0;
  return ResultOk;
}

ResultCode UserList::ReloadIfChanged(const char16_t* listPath) {
  platform::FileStatus now{};
  const int status = GetFileStatus(listPath, now);
  // A file whose size and time match the last snapshot is not read again.
  if (now.size == fileStatus.size && now.modified == fileStatus.modified) return ResultOk;
  if (status != 0) return ResultUserListMissing;
  // All or nothing: when the new content cannot be read, the list keeps what
  // it had, and the next change tries again.
  UserListFile::Content content;
  const ResultCode read = UserListFile(listPath).Read(0, content);
  if (read != ResultOk) return read;
  try {
    // The replay works on the new content, not on entries, so a failure midway leaves entries
    // untouched.
    ReplayUnsaved(content);
  } catch (const std::exception&) {
    return ResultOutOfMemory;
  }
  entries = std::move(content.entries);
  language = content.language;
  readOnly = content.readOnly;
  fileStatus = content.status;
  dirty = unsaved.empty() ? 0 : 1;
  return ResultOk;
}

void UserList::ReplayUnsaved(UserListFile::Content& content) {
  // Words that the file's new encoding cannot hold keep the list in the
  // one that took them.
  bool keepEncoding = false;
  for (const UnsavedChange& change : unsaved) {
    switch (change.change) {
      case changeAdd:
        // Throwing hands an insert failure to the caller's catch, which reports it as out of
        // memory.
        if (content.entries.Insert(change.text.c_str()) != ResultOk) throw std::bad_alloc();
        keepEncoding = keepEncoding || !IsRepresentable(change.text.c_str(), content.encoding);
        break;
      case changeDelete:
        content.entries.Remove(change.text.c_str());
        break;
      case changeClear:
        content.entries.Release();
        break;
    }
  }
  // The file's encoding is taken only when every replayed addition fits it.
  if (!keepEncoding) encoding = content.encoding;
}

ResultCode UserList::Save(const char16_t* listPath) {
  platform::FileStatus saved{};
  const ResultCode result = UserListFile(listPath).Save({entries, language, encoding}, saved);
  if (result != ResultOk) return result;
  // Taking the new snapshot keeps the next ReloadIfChanged from re-reading this list's own write.
  fileStatus = saved;
  dirty = 0;
  unsaved.clear();
  return ResultOk;
}

ResultCode UserList::BeginChange(const FileChangeLock& lock) {
  if (path == nullptr || !lock.Held()) return ResultOk;
  // An unfinished save is put back under the lock before the file's state is compared.
  if (const ResultCode restored = UserListFile(path).PutBackUnfinishedSave(&lock); restored != ResultOk) return restored;
  return ReloadIfChanged(path);
}

ResultCode UserList::EndChange(const FileChangeLock& lock) {
  if (path == nullptr) return ResultOk;
  return lock.Held() ? Save(path) : ResultUserListWriteFailed;
}

bool UserList::Remember(uint8_t change, const char16_t* text) {
  // A list without a path records nothing and always succeeds.
  if (path == nullptr) return true;
  try {
    unsaved.push_back({change, text == nullptr ? std::u16string() : std::u16string(text)});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

ResultCode UserList::AddEntry(const char16_t* entry) {
  const FileChangeLock lock(path);
  if (const ResultCode reloaded = BeginChange(lock); reloaded != ResultOk) return reloaded;
  // A refused entry changes nothing, so the list stays as clean as it was.
  if (!IsRepresentable(entry, encoding)) return ResultBadEntry;
  // The change is recorded before it is made, so a failed record leaves the entries untouched.
  if (!Remember(changeAdd, entry)) return ResultBadArgument;
  if (const ResultCode inserted = entries.Insert(entry); inserted != ResultOk) {
    // The record just pushed is dropped, keeping unsaved in step with entries. Only a list with a
    // path pushed one.
    if (path != nullptr) unsaved.pop_back();
    return inserted;
  }
  dirty = 1;
  return EndChange(lock);
}

ResultCode UserList::DeleteEntry(const char16_t* word) {
  const FileChangeLock lock(path);
  if (const ResultCode reloaded = BeginChange(lock); reloaded != ResultOk) return reloaded;
  if (!Remember(changeDelete, word)) return ResultBadArgument;
  // The list is marked dirty even when no entry had the word's key.
  dirty = 1;
  entries.Remove(word);
  return EndChange(lock);
}

ResultCode UserList::Clear() {
  const FileChangeLock lock(path);
  // A list that cannot be re-read is cleared and saved all the same.
  const ResultCode reloaded = BeginChange(lock);
  // What was unsaved before is cleared with the rest.
  unsaved.clear();
  if (!Remember(changeClear, nullptr)) return ResultBadArgument;
  if (path != nullptr) dirty = 1;
  entries.Release();
  const ResultCode saved = EndChange(lock);
  // A re-read error is reported ahead of the save's result, although the clear has already been
  // made.
  return reloaded != ResultOk ? reloaded : saved;
}

ResultCode UserList::ListEntries(int32_t start, CheckOutput& output) const {
  if (start < 0) return ResultBadArgument;
  size_t first = static_cast<size_t>(start);
  // A pair list shows two strings for each entry, so a start of 5 points at entry 2.
  if (IsPairList()) first /= 2;
  if (first > entries.GetCount()) return ResultBadArgument;

  output.status = 0;
  output.entryCount = 0;
  output.bufferUsed = 0;
  char16_t* buffer = output.buffer;
  const size_t capacity = output.bufferCapacity;
  size_t written = 0;
  uint32_t strings = 0;

  // Cuts the string at its first '|', with the blanks just before it, and
  // returns the units it keeps.
  auto cutAtBar = [](char16_t* s) {
    const size_t bar = WideSpanNotInSet(s, "|");
    size_t end = bar;
    // For example, "word  |x" is cut to "word" and keeps 4 units; without a '|', trailing blanks
    // stay.
    if (s[bar] == u'|')
      while (end > 0 && IsBlankOrTab(s[end - 1])) --end;
    s[end] = 0;
    return end;
  };

  for (size_t i = first; i < entries.GetCount(); ++i) {
    const char16_t* entry = entries.Entry(i);
    const size_t length = WideLength(entry);
    // Room is needed for the text, its terminator and the final terminator. ToFileForm never
    // lengthens the text, so its stored length is a sufficient bound.
    if (written + length + 2 >= capacity) {
      output.status = StatusOutputFull;
      break;
    }
    char16_t* text = buffer + written;
    ToFileForm(entry, text);
    if (IsPairList()) {
      size_t separator = 0;
      while (text[separator] != 0 && !IsBlankOrTab(text[separator])) ++separator;
      // The pair is split in place into two strings at the first blank or TAB.
      const bool hasReplacement = text[separator] != 0;
      text[separator] = 0;
      const size_t replacementLength = hasReplacement ? cutAtBar(text + separator + 1) : 0;
      // An empty string inside the list would end it for the host; a pair
      // without both halves is left out whole, so the halves stay paired.
      if (separator == 0 || replacementLength == 0) continue;
      written += separator + 1 + replacementLength + 1;
      strings += 2;
    } else {
      const size_t kept = cutAtBar(text);
      if (kept == 0) continue;
      written += kept + 1;
      strings += 1;
    }
  }
  // With no strings, the buffer still ends with two zeros.
  if (strings == 0) buffer[written++] = 0;
  buffer[written++] = 0;
  output.entryCount = strings;
  output.bufferUsed = static_cast<uint32_t>(written);
  return ResultOk;
}
