// The user-dictionary operations behind the exports, and the built-in user
// lists: they find a list by its handle in the engine's lexicon table,
// enforce which kind of list takes which change, and bring the host's
// words into the form the lists store. Built for one call over the
// engine's table and lock; each operation takes the lock as it needs.
#pragma once

#include <cstdint>

#include "engine/ReaderWriterLock.h"
#include "engine/lexicon/LexiconTable.h"
#include "include/ProofingInterface.h"

class UserList;
struct CheckOutput;

class UserDictionary {
 public:
  UserDictionary(LexiconTable& lexicons, ReaderWriterLock& engineLock) : lexicons(lexicons), engineLock(engineLock) {}

  ResultCode AddUdr(int32_t handle, const char16_t* word);
  ResultCode AddChangeUdr(uint32_t type, const char16_t* word, const char16_t* replacement);
  ResultCode DelUdr(int32_t handle, const char16_t* word);
  ResultCode ClearUdr(int32_t handle);
  ResultCode GetSizeUdr(int32_t handle, uint32_t* count);
  ResultCode GetListUdr(int32_t handle, int32_t start, CheckOutput& output);
  // The handle of the built-in list of the type, created in memory when it
  // is missing; 0 on any failure. An existing list is found without the lock.
  int32_t GetBuiltinList(uint32_t type);

 private:
  // The open user list of a handle, or null (also for a main lexicon).
  UserList* UserListAt(int32_t handle) const;

  LexiconTable& lexicons;
  ReaderWriterLock& engineLock;
};
