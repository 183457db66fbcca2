/*
 * Small routines over zero-terminated UTF-16 strings: length, equality, copies, a heap duplicate,
 * searches and spans over ASCII sets. Each walks unit by unit up to the terminator. A set's bytes
 * are read as unsigned values and compared with the unit's full 16-bit value.
 */
#include "engine/text/WideString.h"

#include <cstdlib>
#include <cstring>

size_t WideLength(const char16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// Stops at the first difference or at a's terminator: "ab" against "abc" stops with a's terminator
// facing 'c', so the result is false.
bool WideEqual(const char16_t* a, const char16_t* b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a == *b;
}

char16_t* WideCopy(char16_t* destination, const char16_t* source) {
  std::memcpy(destination, source, (WideLength(source) + 1) * sizeof(char16_t));
  return destination;
}

// With n = 3 and source "abcd", the destination gets "abc" and no terminator.
char16_t* WideCopyBounded(char16_t* destination, const char16_t* source, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    destination[i] = source[i];
    if (source[i] == 0) break;
  }
  return destination;
}

// With n = 3 and source "abcd", "abc" is copied and then its last slot becomes the terminator,
// giving "ab".
char16_t* WideCopyTerminated(char16_t* destination, const char16_t* source, size_t n) {
  if (n == 0) return destination;
  for (size_t i = 0; i < n; ++i) {
    destination[i] = source[i];
    if (source[i] == 0) return destination;
  }
  destination[n - 1] = 0;
  return destination;
}

char16_t* WideDuplicate(const char16_t* source) {
  const size_t bytes = (WideLength(source) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (copy != nullptr) std::memcpy(copy, source, bytes);
  return copy;
}

const char16_t* WideFindChar(const char16_t* s, uint32_t unit) {
  // A value above 0xFFFF cannot equal any 16-bit unit, so the search is skipped.
  if (unit > 0xFFFF) return nullptr;
  // The match test comes before the end test, so searching for 0 returns the terminator's
  // position.
  for (;; ++s) {
    if (*s == unit) return s;
    if (*s == 0) return nullptr;
  }
}

const char* NarrowFindChar(const char* set, uint32_t unit) {
  for (;; ++set) {
    if (static_cast<unsigned char>(*set) == unit) return set;
    if (*set == 0) return nullptr;
  }
}

// The set's own terminator is never a member, so unit 0 is in no set.
static bool InSet(const char* set, char16_t unit) {
  for (; *set != 0; ++set)
    if (static_cast<unsigned char>(*set) == unit) return true;
  return false;
}

size_t WideSpanNotInSet(const char16_t* s, const char* set) {
  size_t n = 0;
  while (s[n] != 0 && !InSet(set, s[n])) ++n;
  return n;
}

size_t WideSpanInSet(const char16_t* s, const char* set) {
  size_t n = 0;
  while (s[n] != 0 && InSet(set, s[n])) ++n;
  return n;
}
