// The sorted entries of a user list: one pool of zero-terminated texts and
// an index of them, ordered by CompareEntries so that entries with equal
// keys stand together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "include/ProofingInterface.h"

// Keys end at TAB, blank, '|' or the end; a hyphenation point ('-' not
// followed by '-') never counts, a real hyphen ("--") counts as one '-'.
int CompareEntryKeys(const char16_t* a, const char16_t* b);
// The units of the entry before its key ends, hyphens included.
size_t EntryKeyLength(const char16_t* entry);
// Keys first, then the whole texts unit by unit.
int CompareEntries(const char16_t* a, const char16_t* b);
// Stored form to the form of files and hosts: "--" becomes '-', a single
// '-' becomes U+00AD. The destination needs the source's length plus one.
void ToFileForm(const char16_t* source, char16_t* destination);

class EntryStore {
 public:
  size_t GetCount() const { return items.size(); }
  const char16_t* Entry(size_t index) const { return pool.data() + items[index]; }

  // 1 and the position of an entry with the word's key, or 0 and the
  // position where the word would be inserted.
  int Find(const char16_t* word, size_t& index) const;
  // Replaces every entry with the entry's key; changes nothing when memory
  // runs out (result ResultBadArgument).
  ResultCode Insert(const char16_t* entry);
  // Removes every entry with the word's key.
  ResultCode Remove(const char16_t* word);
  void Release();

  // For loading: appends entries in any order, then sorts them once.
  void Append(const char16_t* entry, size_t length);
  void Sort();

 private:
  // Index of the first entry whose key is not below the word's, and of the
  // first one past the entries with an equal key.
  size_t LowerBound(const char16_t* word) const;
  size_t UpperBound(const char16_t* word, size_t from) const;
  void Erase(size_t first, size_t last);

  std::vector<char16_t> pool;
  std::vector<uint32_t> items;  // offsets of the entries in pool
};
