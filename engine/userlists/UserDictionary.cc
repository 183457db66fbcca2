// The user-dictionary operations behind the exports: they find the list by
// its handle, enforce which kind of list takes which change, and bring the
// host's words into the form the lists store.
#include <cstdint>

#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"
#include "engine/text/WideString.h"
#include "engine/userlists/UserList.h"

namespace {

constexpr size_t maxEntryUnits = 200;

// The host's word in stored form: the word the tokeniser cuts from the
// start of the text, hyphens in the engine's convention. Empty when the
// text does not start with a word.
size_t Normalise(const char16_t* word, char16_t (&stored)[wordBufferUnits]) {
  const size_t length = WideLength(word);
  uint32_t flags = 0;
  const char16_t* end = word + length;
  if (SpellEngine::TakeWord(stored, word, end, end, flags) == 0) stored[0] = 0;
  return WideLength(stored);
}

bool IsPairKind(uint32_t kind) { return kind == ListKindReplaceOffer || kind == ListKindReplaceFinal; }

}  // namespace

UserList* SpellEngine::UserListAt(int32_t handle) const {
  Lexicon* lexicon = LexiconAt(handle);
  if (lexicon == nullptr || lexicon->IsMainLexicon()) return nullptr;
  return dynamic_cast<UserList*>(lexicon);
}

ResultCode SpellEngine::AddUdr(int32_t handle, const char16_t* word) {
  if (word == nullptr || word[0] == 0) return ResultBadEntry;
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = LexiconAt(handle);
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
    DelUdr(static_cast<int32_t>(builtinListId[0].load()), word);
    DelUdr(static_cast<int32_t>(builtinListId[1].load()), word);
  }
  return added;
}

ResultCode SpellEngine::AddChangeUdr(uint32_t type, const char16_t* word, const char16_t* replacement) {
  if (word == nullptr || word[0] == 0) return ResultEmptyWord;
  if (replacement == nullptr || replacement[0] == 0) return ResultBadEntry;
  if (type >= BuiltinTypeCount) return ResultWrongListKind;
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = LexiconAt(GetBuiltinList(type));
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

ResultCode SpellEngine::DelUdr(int32_t handle, const char16_t* word) {
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = LexiconAt(handle);
  if (lexicon == nullptr) return ResultNotUserList;
  if (WideLength(word) + 1 > maxEntryUnits) return ResultEntryTooLong;
  if (lexicon->IsMainLexicon()) return ResultNotUserList;
  if (lexicon->IsReadOnly()) return ResultReadOnly;
  char16_t stored[wordBufferUnits];
  // Nothing is stored under an empty key, so nothing is deleted or rewritten.
  if (Normalise(word, stored) == 0) return ResultBadEntry;
  return lexicon->DeleteEntry(stored);
}


ResultCode SpellEngine::ClearUdr(int32_t handle) {
  WriteLockGuard guard(engineLock);
  UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  if (list->IsReadOnly()) return ResultReadOnly;
  return list->Clear();
}

ResultCode SpellEngine::GetSizeUdr(int32_t handle, uint32_t* count) {
  ReadLockGuard guard(engineLock);
  const UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  *count = list->GetSize();
  return ResultOk;
}

ResultCode SpellEngine::GetListUdr(int32_t handle, int32_t start, CheckOutput& output) {
  ReadLockGuard guard(engineLock);
  const UserList* list = UserListAt(handle);
  if (list == nullptr) return ResultNotUserList;
  return list->ListEntries(start, output);
}
