/* What the speller and the hyphenator interfaces share: how the exports are
   called, the UTF-16 unit, the result codes, the version record and the
   records of opening a lexicon. Plain C (C99) and C++ alike. The record
   layouts are those of the 32-bit Windows build, where pointers take 4
   bytes; other builds lay the same fields out naturally. A host includes
   SpellerInterface.h or HyphenatorInterface.h, which include this. */
#ifndef VORPEL_PROOFING_INTERFACE_H
#define VORPEL_PROOFING_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

/* The exports use the platform's API calling convention on 32-bit Windows
   with undecorated names (each library's module definition file gives the
   names and ordinals); elsewhere they are plain C functions. */
#if defined(_WIN32) && !defined(_WIN64)
#define VORPEL_CALL __stdcall
#else
#define VORPEL_CALL
#endif

#if defined(__cplusplus)
#define VORPEL_LINKAGE extern "C"
#else
#define VORPEL_LINKAGE extern
#endif
#if defined(_WIN32) || !defined(__GNUC__)
#define VORPEL_EXPORT VORPEL_LINKAGE
#else
#define VORPEL_EXPORT VORPEL_LINKAGE __attribute__((visibility("default")))
#endif

/* A UTF-16 code unit. */
#if defined(__cplusplus)
typedef char16_t VorpelUnit;
#else
typedef uint16_t VorpelUnit;
#endif

/* Compile-time checks that hold in C99 and C++: an array of -1 elements. */
#define VORPEL_ASSERT_LAYOUT(name, condition) typedef char VorpelLayout##name[(condition) ? 1 : -1]

/* The low word is the class (0 ok, 1 out of memory, 2 bad argument or
   internal failure, 3 main lexicon or pattern file, 4 user list, 5
   unsupported, 6 no room), the high word which condition occurred. */
typedef uint32_t ResultCode;

static const ResultCode ResultOk = 0x00000000u;
static const ResultCode ResultOutOfMemory = 0x00000001u;
static const ResultCode ResultBadArgument = 0x00000002u;
static const ResultCode ResultUnsupported = 0x00000005u;
static const ResultCode ResultAlreadyInitialised = 0x00800002u;
static const ResultCode ResultBadHandle = 0x00810002u;
static const ResultCode ResultBadLexiconId = 0x00830002u;
static const ResultCode ResultNotUserList = 0x00840002u;
static const ResultCode ResultUnknownCommand = 0x00850005u;
static const ResultCode ResultBadLexiconFile = 0x00860003u;
static const ResultCode ResultWrongListKind = 0x00870002u;
static const ResultCode ResultLexiconReadError = 0x00880003u;
static const ResultCode ResultUserListReadError = 0x00880004u;
static const ResultCode ResultUserListWriteFailed = 0x00890004u;
static const ResultCode ResultEmptyWord = 0x008E0002u;
static const ResultCode ResultBadEntry = 0x008E0004u;
static const ResultCode ResultEntryTooLong = 0x008F0004u;
static const ResultCode ResultTooManyLexicons = 0x00900002u;
static const ResultCode ResultLexiconOpenFailed = 0x00920003u;
static const ResultCode ResultUserListMissing = 0x00920004u;
static const ResultCode ResultBadSectionSize = 0x00930003u;
static const ResultCode ResultReadOnly = 0x00940004u;
static const ResultCode ResultLanguageMismatch = 0x00960003u;
static const ResultCode ResultUserListLanguageMismatch = 0x00960004u;
/* What FindWords always returns (-9). */
static const ResultCode ResultNotImplemented = 0xFFFFFFF7u;

/* What the version calls report. */
static const uint32_t InterfaceVersion = 0x03000000u;
static const uint32_t VendorVersion = 0x0C000000u;
static const uint32_t VendorId = 23;

/* LexiconOpenIn.lexiconType */
static const uint32_t LexiconTypeWordList = 2;
static const uint32_t LexiconTypeExclusionList = 3;
static const uint32_t LexiconTypeMain = 4;
/* Windows language identifiers: the builds' own, and LexiconOpenIn.language
   for a lexicon of any language. */
static const uint16_t LanguageLuleSweden = 0x143B;
static const uint16_t LanguageLuleNorway = 0x103B;
static const uint16_t LanguageNorthern = 0x043B;
static const uint16_t LanguageAny = 0xFFFF;

typedef struct VersionInfo {
  VorpelUnit* noticeBuffer;
  uint32_t apiVersion;
  uint32_t vendorVersion;
  uint32_t vendorId;
  int32_t noticeCapacity; /* UTF-16 units; negative is refused, 0 means no text */
  uint32_t capabilities;
} VersionInfo;

typedef struct InitParams {
  uint32_t apiVersion;
} InitParams;

typedef struct LexiconOpenIn {
  const VorpelUnit* path;
  uint32_t createIfMissing; /* user lists */
  uint32_t lexiconType;
  uint32_t language; /* the low 16 bits */
} LexiconOpenIn;

typedef struct LexiconOpenOut {
  VorpelUnit* noticeBuffer;
  int32_t lexicon; /* -1 until success */
  uint32_t noticeCapacity;
  uint32_t reserved; /* set to 0 */
  uint32_t readOnly;
  uint32_t language; /* the low 16 bits are written */
} LexiconOpenOut;

#if UINTPTR_MAX == 0xFFFFFFFFu
VORPEL_ASSERT_LAYOUT(VersionInfo, sizeof(VersionInfo) == 24);
VORPEL_ASSERT_LAYOUT(InitParams, sizeof(InitParams) == 4);
VORPEL_ASSERT_LAYOUT(LexiconOpenIn, sizeof(LexiconOpenIn) == 16);
VORPEL_ASSERT_LAYOUT(LexiconOpenOut, sizeof(LexiconOpenOut) == 24 && offsetof(LexiconOpenOut, language) == 20);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
/* The same fields with 8-byte pointers, on LP64 and LLP64 alike: every other
   field has a fixed width, so no record depends on the size of long. */
VORPEL_ASSERT_LAYOUT(VersionInfo, sizeof(VersionInfo) == 32 && offsetof(VersionInfo, capabilities) == 24);
VORPEL_ASSERT_LAYOUT(InitParams, sizeof(InitParams) == 4);
VORPEL_ASSERT_LAYOUT(LexiconOpenIn, sizeof(LexiconOpenIn) == 24 && offsetof(LexiconOpenIn, language) == 16);
VORPEL_ASSERT_LAYOUT(LexiconOpenOut, sizeof(LexiconOpenOut) == 32 && offsetof(LexiconOpenOut, language) == 24);
#endif

#endif
