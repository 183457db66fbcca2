// The few UTF-16 string operations of the engine. Strings are zero-terminated
// and counted in 16-bit units; a set is a zero-terminated ASCII string.
#pragma once

#include <cstddef>
#include <cstdint>

size_t WideLength(const char16_t* s);
bool WideEqual(const char16_t* a, const char16_t* b);
char16_t* WideCopy(char16_t* destination, const char16_t* source);
// At most n units, the terminator included; no terminator when n units of
// text fill the destination first.
char16_t* WideCopyBounded(char16_t* destination, const char16_t* source, size_t n);
// As WideCopyBounded, but a source that does not fit is cut so that the
// destination always ends with a terminator (for n > 0).
char16_t* WideCopyTerminated(char16_t* destination, const char16_t* source, size_t n);
// A copy on the C heap (free it with free), or null without memory.
char16_t* WideDuplicate(const char16_t* source);
// The terminator takes part: searching for 0 finds it.
const char16_t* WideFindChar(const char16_t* s, uint32_t unit);
const char* NarrowFindChar(const char* set, uint32_t unit);
size_t WideSpanNotInSet(const char16_t* s, const char* set);
size_t WideSpanInSet(const char16_t* s, const char* set);
