/* What the speller and the hyphenator interfaces share: how the exports are
   called, the UTF-16 unit, the result codes, the version record and the
   records of opening a lexicon. Plain C (C99) and C++ alike. The record
   layouts are those of the 32-bit Windows build, where pointers take 4
   bytes; other builds lay the same fields out naturally. A host includes
   SpellerInterface.h or HyphenatorInterface.h, which include this by its
   bare name: this folder on the include path is all that a host needs. */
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

/* A constant of the interfaces: in C++ a constant of its type; in C an
   enumeration constant, which is a constant expression (a case label, an
   array size) and, unlike a macro, cannot clash with a field of that name
   in a system header. An enumeration constant is an int, so a value above
   INT_MAX is a macro instead. */
#if defined(__cplusplus)
#define VORPEL_CONSTANT(type, name, value) static const type name = value
#else
#define VORPEL_CONSTANT(type, name, value) enum { name = value }
#endif

/* The low word is the class (0 ok, 1 out of memory, 2 bad argument or
   internal failure, 3 main lexicon or pattern file, 4 user list, 5
   unsupported, 6 no room), the high word which condition occurred. */
typedef uint32_t ResultCode;

VORPEL_CONSTANT(ResultCode, ResultOk, 0x00000000u);
VORPEL_CONSTANT(ResultCode, ResultOutOfMemory, 0x00000001u);
VORPEL_CONSTANT(ResultCode, ResultBadArgument, 0x00000002u);
VORPEL_CONSTANT(ResultCode, ResultUnsupported, 0x00000005u);
VORPEL_CONSTANT(ResultCode, ResultAlreadyInitialised, 0x00800002u);
VORPEL_CONSTANT(ResultCode, ResultBadHandle, 0x00810002u);
VORPEL_CONSTANT(ResultCode, ResultBadLexiconId, 0x00830002u);
VORPEL_CONSTANT(ResultCode, ResultNotUserList, 0x00840002u);
VORPEL_CONSTANT(ResultCode, ResultUnknownCommand, 0x00850005u);
VORPEL_CONSTANT(ResultCode, ResultBadLexiconFile, 0x00860003u);
VORPEL_CONSTANT(ResultCode, ResultWrongListKind, 0x00870002u);
VORPEL_CONSTANT(ResultCode, ResultLexiconReadError, 0x00880003u);
VORPEL_CONSTANT(ResultCode, ResultUserListReadError, 0x00880004u);
VORPEL_CONSTANT(ResultCode, ResultUserListWriteFailed, 0x00890004u);
VORPEL_CONSTANT(ResultCode, ResultEmptyWord, 0x008E0002u);
VORPEL_CONSTANT(ResultCode, ResultBadEntry, 0x008E0004u);
VORPEL_CONSTANT(ResultCode, ResultEntryTooLong, 0x008F0004u);
VORPEL_CONSTANT(ResultCode, ResultTooManyLexicons, 0x00900002u);
VORPEL_CONSTANT(ResultCode, ResultLexiconOpenFailed, 0x00920003u);
VORPEL_CONSTANT(ResultCode, ResultUserListMissing, 0x00920004u);
VORPEL_CONSTANT(ResultCode, ResultBadSectionSize, 0x00930003u);
VORPEL_CONSTANT(ResultCode, ResultReadOnly, 0x00940004u);
VORPEL_CONSTANT(ResultCode, ResultLanguageMismatch, 0x00960003u);
VORPEL_CONSTANT(ResultCode, ResultUserListLanguageMismatch, 0x00960004u);
/* What FindWords always returns (-9). */
#if defined(__cplusplus)
VORPEL_CONSTANT(ResultCode, ResultNotImplemented, 0xFFFFFFF7u);
#else
#define ResultNotImplemented ((ResultCode)0xFFFFFFF7u)
#endif

/* What the version calls report. */
VORPEL_CONSTANT(uint32_t, InterfaceVersion, 0x03000000u);
VORPEL_CONSTANT(uint32_t, VendorVersion, 0x0C000000u);
VORPEL_CONSTANT(uint32_t, VendorId, 23);

/* LexiconOpenIn.lexiconType */
VORPEL_CONSTANT(uint32_t, LexiconTypeWordList, 2);
VORPEL_CONSTANT(uint32_t, LexiconTypeExclusionList, 3);
VORPEL_CONSTANT(uint32_t, LexiconTypeMain, 4);
/* Windows language identifiers: the builds' own, and LexiconOpenIn.language
   for a lexicon of any language. */
VORPEL_CONSTANT(uint16_t, LanguageLuleSweden, 0x143B);
VORPEL_CONSTANT(uint16_t, LanguageLuleNorway, 0x103B);
VORPEL_CONSTANT(uint16_t, LanguageNorthern, 0x043B);
VORPEL_CONSTANT(uint16_t, LanguageAny, 0xFFFF);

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
