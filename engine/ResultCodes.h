// The speller's result codes: the low word is the class (0 ok, 1 memory,
// 2 argument, 3 main lexicon, 4 user list, 5 unsupported), the high word
// says which condition occurred.
#pragma once

#include <cstdint>

using ResultCode = uint32_t;

constexpr ResultCode ResultOk = 0x00000000;
constexpr ResultCode ResultOutOfMemory = 0x00000001;
constexpr ResultCode ResultBadArgument = 0x00000002;
constexpr ResultCode ResultUnsupported = 0x00000005;
constexpr ResultCode ResultAlreadyInitialised = 0x00800002;
constexpr ResultCode ResultBadHandle = 0x00810002;
constexpr ResultCode ResultBadLexiconId = 0x00830002;
constexpr ResultCode ResultNotUserList = 0x00840002;
constexpr ResultCode ResultUnknownCommand = 0x00850005;
constexpr ResultCode ResultBadLexiconFile = 0x00860003;
constexpr ResultCode ResultWrongListKind = 0x00870002;
constexpr ResultCode ResultLexiconReadError = 0x00880003;
constexpr ResultCode ResultUserListReadError = 0x00880004;
constexpr ResultCode ResultUserListWriteFailed = 0x00890004;
constexpr ResultCode ResultEmptyWord = 0x008E0002;
constexpr ResultCode ResultBadEntry = 0x008E0004;
constexpr ResultCode ResultEntryTooLong = 0x008F0004;
constexpr ResultCode ResultTooManyLexicons = 0x00900002;
constexpr ResultCode ResultLexiconOpenFailed = 0x00920003;
constexpr ResultCode ResultUserListMissing = 0x00920004;
constexpr ResultCode ResultBadSectionSize = 0x00930003;
constexpr ResultCode ResultReadOnly = 0x00940004;
constexpr ResultCode ResultLanguageMismatch = 0x00960003;
constexpr ResultCode ResultUserListLanguageMismatch = 0x00960004;
constexpr ResultCode ResultNotImplemented = 0xFFFFFFF7;
