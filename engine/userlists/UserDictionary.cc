#include "engine/userlists/UserDictionary.h"

#include <new>

#include "engine/InterfaceRecords.h"
#include "engine/text/Tokeniser.h"
#include "engine/text/WideString.h"
#include "engine/userlists/UserList.h"

namespace {

constexpr size_t maxEntryUnits = 200;

constexpr uint32_t builtinKinds[BuiltinTypeCount] = {ListKindReplaceOffer, ListKindReplaceFinal, ListKindWords};

// The host's word in stored form: the word the tokeniser cuts from the
// start of the text, hyphens in the engine's convention. Empty when the
// text does not start with a word.
size_t Normalise(const char16_t* word, char16_t (&stored)[wordBufferUnits]) {
  const size_t length = WideLength(word);
  uint32_t flags = 0;
  const char16_t* end = word + length;
  if (Tokeniser::TakeWord(stored, word, end, end, flags) == 0) stored[0] = 0;
  return WideLength(stored);
}

bool IsPairKind(uint32_t kind) { return kind == ListKindReplaceOffer || kind == ListKindReplaceFinal; }

}  // namespace

UserList* UserDictionary::UserListAt(int32_t handle) const {
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr || lexicon->IsMainLexicon()) return nullptr;
  return dynamic_cast<UserList*>(lexicon);
}

ResultCode UserDictionary::AddUdr(int32_t handle, const char16_t* word) {
  if (word == nullptr || word[0] == 0) return ResultBadEntry;
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr) return ResultNotUserList;
  if (lexicon->IsReadOnly()) return ResultReadOnly;
  if (IsPairKind(lexicon->GetKind())) return ResultWrongListKind;
  char16_t stored[wordBufferUnits];
  // A host text that starts with a blank or a unit outside the alphabet
  // holds no word to store.
  if (Normalise(word, stored) == 0) return ResultBadEntry;
  const ResultCode added = lexicon->AddEntry(stored);
  if (added == ResultOk) {
    // A word of the user's own replaces any replacement pair for it.
    DelUdr(static_cast<int32_t>(lexicons.BuiltinListId(0)), word);
    DelUdr(static_cast<int32_t>(lexicons.BuiltinListId(1)), word);
  }
  return added;
}

ResultCode UserDictionary::AddChangeUdr(uint32_t type, const char16_t* word, const char16_t* replacement) {
  if (word == nullptr || word[0] == 0) return ResultEmptyWord;
  if (replacement == nullptr || replacement[0] == 0) return ResultBadEntry;
  if (type >= BuiltinTypeCount) return ResultWrongListKind;
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = lexicons.At(GetBuiltinList(type));
  if (lexicon == nullptr) return ResultNotUserList;
  if (lexicon->IsReadOnly()) return ResultReadOnly;
  if (!IsPairKind(lexicon->GetKind())) return ResultWrongListKind;
  if (WideLength(word) + 1 > maxEntryUnits || WideLength(replacement) + 1 > maxEntryUnits)
    return ResultEntryTooLong;

  // Word, separator, replacement: room for both halves at their longest.
  char16_t entry[2 * wordBufferUnits];
  char16_t part[wordBufferUnits];
  const size_t wordLength = Normalise(word, part);
  if (wordLength == 0) return ResultEmptyWord;
  WideCopy(entry, part);
  entry[wordLength] = lexicon->GetKind() == ListKindReplaceOffer ? u'\t' : u' ';
  if (Normalise(replacement, part) == 0) return ResultBadEntry;
  WideCopy(entry + wordLength + 1, part);
  return lexicon->AddEntry(entry);
}

ResultCode UserDictionary::DelUdr(int32_t handle, const char16_t* word) {
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr) return ResultNotUserList;
  if (WideLength(word) + 1 > maxEntryUnits) return ResultEntryTooLong;
  if (lexicon->IsMainLexicon()) return ResultNotUserList;
  if (lexicon->IsReadOnly()) return ResultReadOnly;
  char16_t stored[wordBufferUnits];
  // Nothing is stored under an empty key, so nothing is deleted or rewritten.
  if (Normalise(word, stored) == 0) return ResultBadEntry;
  return lexicon->DeleteEntry(stored);
}

ResultCode UserDictionary::ClearUdr(int32_t handle) {
  WriteLockGuard guard(engineLock);
  UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  if (list->IsReadOnly()) return ResultReadOnly;
  return list->Clear();
}

ResultCode UserDictionary::GetSizeUdr(int32_t handle, uint32_t* count) {
  ReadLockGuard guard(engineLock);
  const UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  *count = list->GetSize();
  return ResultOk;
}

ResultCode UserDictionary::GetListUdr(int32_t handle, int32_t start, CheckOutput& output) {
  ReadLockGuard guard(engineLock);
  const UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  return list->ListEntries(start, output);
}

int32_t UserDictionary::GetBuiltinList(uint32_t type) {
  if (type >= BuiltinTypeCount) return 0;
  if (const int64_t known = lexicons.BuiltinListId(type); known >= 0) return static_cast<int32_t>(known);
  WriteLockGuard guard(engineLock);
  // Another call may have created it while this one waited.
  if (const int64_t known = lexicons.BuiltinListId(type); known >= 0) return static_cast<int32_t>(known);
  auto* list = new (std::nothrow) UserList(builtinKinds[type], false);
  if (list == nullptr) return 0;
  const int64_t handle = lexicons.Register(list);
  if (handle >= lexicons.Size()) {
    delete list;
    return 0;
  }
  lexicons.RememberBuiltinList(type, handle);
  return static_cast<int32_t>(handle);
}
