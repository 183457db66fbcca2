// Records that cross the speller and hyphenator interfaces, owned by the host.
// Field order and widths are fixed; the sizes hold for the 32-bit build,
// where pointers are 32-bit, and the 64-bit build lays the same fields out
// naturally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct VersionInfo {
  char16_t* noticeBuffer;
  uint32_t apiVersion;
  uint32_t vendorVersion;
  uint32_t vendorId;
  int32_t noticeCapacity;
  uint32_t capabilities;
};

struct InitParams {
  uint32_t apiVersion;
};

struct SuggestionEntry {
  char16_t* text;
  uint32_t errorStart;
  uint32_t errorLength;
  int32_t rating;
};

struct CheckInput {
  const char16_t* text;
  const int32_t* lexicons;
  uint32_t textLength;
  uint32_t lexiconCount;
  uint32_t state;
  uint32_t rangeStart;
  uint32_t rangeLength;
};

struct CheckOutput {
  char16_t* buffer;
  SuggestionEntry* entries;
  uint32_t errorStart;
  uint32_t errorLength;
  uint32_t processedStart;
  uint32_t processedLength;
  uint32_t status;
  uint32_t entryCount;
  uint32_t entryCapacity;
  uint32_t bufferUsed;
  uint32_t bufferCapacity;
};

struct LexiconOpenIn {
  const char16_t* path;
  uint32_t createIfMissing;
  uint32_t lexiconType;
  uint32_t language;
};

struct LexiconOpenOut {
  char16_t* noticeBuffer;
  int32_t lexicon;
  uint32_t noticeCapacity;
  uint32_t reserved;
  uint32_t readOnly;
  uint32_t language;
};

// The language of an opened lexicon is a 16-bit store into the low half of
// its 32-bit slot (little-endian); the high half keeps what the host put there.
inline void StoreLanguage(LexiconOpenOut& out, uint16_t language) {
  std::memcpy(&out.language, &language, sizeof language);
}

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(VersionInfo) == 24);
static_assert(sizeof(InitParams) == 4);
static_assert(sizeof(SuggestionEntry) == 16);
static_assert(sizeof(CheckInput) == 28 && offsetof(CheckInput, rangeLength) == 24);
static_assert(sizeof(CheckOutput) == 44 && offsetof(CheckOutput, bufferCapacity) == 40);
static_assert(sizeof(LexiconOpenIn) == 16);
static_assert(sizeof(LexiconOpenOut) == 24 && offsetof(LexiconOpenOut, language) == 20);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
// The same fields with 8-byte pointers, on LP64 and LLP64 alike: every
// other field has a fixed width, so no record depends on the size of long.
static_assert(sizeof(VersionInfo) == 32 && offsetof(VersionInfo, capabilities) == 24);
static_assert(sizeof(InitParams) == 4);
static_assert(sizeof(SuggestionEntry) == 24 && offsetof(SuggestionEntry, rating) == 16);
static_assert(sizeof(CheckInput) == 40 && offsetof(CheckInput, rangeLength) == 32);
static_assert(sizeof(CheckOutput) == 56 && offsetof(CheckOutput, bufferCapacity) == 48);
static_assert(sizeof(LexiconOpenIn) == 24 && offsetof(LexiconOpenIn, language) == 16);
static_assert(sizeof(LexiconOpenOut) == 32 && offsetof(LexiconOpenOut, language) == 24);
#endif

constexpr uint32_t InterfaceVersion = 0x03000000;
constexpr uint32_t VendorVersion = 0x0C000000;
constexpr uint32_t VendorId = 23;
