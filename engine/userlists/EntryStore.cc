/*
 * Orders and stores the entries of a user list. Keys are compared with hyphenation points skipped,
 * and ties are broken by the whole text, so an index sorted this way keeps every entry of one key
 * in a single run. LowerBound and UpperBound find that run by binary search, and Find, Insert and
 * Remove work through it. Erase drops a run and gives back the pool's tail. Loading appends in any
 * order and then sorts once.
 */
#include "engine/userlists/EntryStore.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>

#include "engine/text/WideString.h"

namespace {

bool EndsKey(char16_t u) { return u == 0 || u == u'\t' || u == u' ' || u == u'|'; }

// Passes over hyphenation points: a '-' not followed by another '-'.
size_t SkipHyphenationPoints(const char16_t* s, size_t i) {
  while (s[i] == u'-' && s[i + 1] != u'-') ++i;
  return i;
}

}  // namespace

int CompareEntryKeys(const char16_t* a, const char16_t* b) {
  size_t i = 0, j = 0;
  for (;;) {
    // Skipping before each comparison makes "a-b" equal "ab". In "a--b" the first '-' is compared,
    // and the second, followed by 'b', is skipped.
    i = SkipHyphenationPoints(a, i);
    j = SkipHyphenationPoints(b, j);
    const bool aEnded = EndsKey(a[i]), bEnded = EndsKey(b[j]);
    if (aEnded && bEnded) return 0;
    // A key that ends first sorts lower: "a" against "ab" returns minus the unit 'b', which is
    // nonzero because it does not end a key.
    if (aEnded) return -static_cast<int>(b[j]);
    if (bEnded) return static_cast<int>(a[i]);
    if (a[i] != b[j]) return static_cast<int>(a[i]) - static_cast<int>(b[j]);
    ++i;
    ++j;
  }
}

size_t EntryKeyLength(const char16_t* entry) {
  size_t length = 0;
  while (!EndsKey(entry[length])) ++length;
  return length;
}

int CompareEntries(const char16_t* a, const char16_t* b) {
  // Equal keys fall back to the raw texts, hyphens and what follows the key included, so only
  // identical texts compare equal.
  if (const int keys = CompareEntryKeys(a, b); keys != 0) return keys;
  for (size_t i = 0;; ++i) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    if (a[i] == 0) return 0;
  }
}

// Example: "a--b-c" becomes "a-b", U+00AD, "c". The output is never longer than the input.
void ToFileForm(const char16_t* source, char16_t* destination) {
  for (;;) {
    const char16_t u = *source++;
    if (u == u'-') {
      if (*source == u'-') {
        ++source;
        *destination++ = u'-';
      } else {
        *destination++ = 0x00AD;
      }
      continue;
    }
    *destination++ = u;
    if (u == 0) return;
  }
}

size_t EntryStore::LowerBound(const char16_t* word) const {
  // Binary search holds because CompareEntries orders keys first: every entry whose key is below
  // the word's comes before all the others.
  return std::partition_point(items.begin(), items.end(),
                              [&](uint32_t item) { return CompareEntryKeys(word, pool.data() + item) > 0; }) -
         items.begin();
}

size_t EntryStore::UpperBound(const char16_t* word, size_t from) const {
  // From the run's start every key is at least the word's, so the equal keys come first.
  return std::partition_point(items.begin() + from, items.end(),
                              [&](uint32_t item) { return CompareEntryKeys(word, pool.data() + item) == 0; }) -
         items.begin();
}

int EntryStore::Find(const char16_t* word, size_t& index) const {
  index = LowerBound(word);
  return index < items.size() && CompareEntryKeys(word, Entry(index)) == 0 ? 1 : 0;
}

void EntryStore::Erase(size_t first, size_t last) {
  // The pool gives back the tail it loses; texts in the middle stay unused
  // until the list is loaded again. Nothing here allocates: Insert has made
  // its room before, and Remove cannot fail. Highest offset first, removed
  // texts that together form the tail all give it back.
  std::sort(items.begin() + first, items.begin() + last, std::greater<uint32_t>());
  for (size_t i = first; i < last; ++i) {
    const uint32_t offset = items[i];
    // Only a text that ends at the pool's end is given back: offset 10 and length 4 with a pool
    // size of 15 resize the pool to 10.
    if (offset + WideLength(pool.data() + offset) + 1 == pool.size()) pool.resize(offset);
  }
  items.erase(items.begin() + first, items.begin() + last);
}

ResultCode EntryStore::Insert(const char16_t* entry) {
  const size_t length = WideLength(entry);
  const size_t first = LowerBound(entry);
  const size_t last = UpperBound(entry, first);
  // A lone entry identical to the new one leaves the list unchanged; otherwise every entry of the
  // key is replaced.
  if (last - first == 1 && CompareEntries(entry, Entry(first)) == 0) return ResultOk;

  // All room is reserved before anything changes, so running out of memory
  // leaves the list as it was.
  if (pool.size() + length + 1 > UINT32_MAX) return ResultBadArgument;
  try {
    pool.reserve(pool.size() + length + 1);
    items.reserve(items.size() + 1);
  } catch (const std::exception&) {
    return ResultBadArgument;
  }
  Erase(first, last);
  // The offset is taken after Erase, which may have shortened the pool. Erase only frees room, so
  // the inserts fit what was reserved.
  const auto offset = static_cast<uint32_t>(pool.size());
  pool.insert(pool.end(), entry, entry + length + 1);
  items.insert(items.begin() + first, offset);
  return ResultOk;
}

ResultCode EntryStore::Remove(const char16_t* word) {
  const size_t first = LowerBound(word);
  Erase(first, UpperBound(word, first));
  if (items.empty()) Release();
  return ResultOk;
}

void EntryStore::Release() {
  std::vector<char16_t>().swap(pool);
  std::vector<uint32_t>().swap(items);
}

void EntryStore::Append(const char16_t* entry, size_t length) {
  const auto offset = static_cast<uint32_t>(pool.size());
  pool.insert(pool.end(), entry, entry + length);
  pool.push_back(0);
  items.push_back(offset);
}

void EntryStore::Sort() {
  // stable_sort keeps identical texts in the order they were appended.
  std::stable_sort(items.begin(), items.end(),
                   [&](uint32_t a, uint32_t b) { return CompareEntries(pool.data() + a, pool.data() + b) < 0; });
}
