/*
 * Turns a result code into the line a host prints: FindResultName looks the code up in the shared
 * table of named codes, and DescribeResult prints its hex value with that name and meaning, or,
 * for a code the table lacks, with the meaning of its class, taken from the code's low 16 bits by
 * ClassMeaning.
 */
#include "tools/hosts/ResultNames.h"

#include <cinttypes>
#include <cstdio>

#include "include/HyphenatorInterface.h"
#include "include/SpellerInterface.h"

namespace {

// Both interfaces' codes in one table: the hyphenator's two do not clash
// with the shared ones, so both hosts read the same names.
const ResultName names[] = {
    {ResultOk, "ResultOk", "the call succeeded"},
    {ResultOutOfMemory, "ResultOutOfMemory", "the library ran out of memory"},
    {ResultBadArgument, "ResultBadArgument", "an argument is missing, out of range or unreadable"},
    {ResultPatternFileError, "ResultPatternFileError", "the pattern file cannot be opened or is not one"},
    {ResultUnsupported, "ResultUnsupported", "the library does not support this call, option or version"},
    {ResultNoRoom, "ResultNoRoom", "the output has no room for an answer"},
    {ResultAlreadyInitialised, "ResultAlreadyInitialised", "the session is initialised already"},
    {ResultBadHandle, "ResultBadHandle", "no session or instance has this handle"},
    {ResultBadLexiconId, "ResultBadLexiconId", "no open lexicon has this id"},
    {ResultNotUserList, "ResultNotUserList", "the lexicon is no user list"},
    {ResultUnknownCommand, "ResultUnknownCommand", "the library knows no such command"},
    {ResultBadLexiconFile, "ResultBadLexiconFile", "the file is no main lexicon, or it is damaged"},
    {ResultWrongListKind, "ResultWrongListKind", "the list is of another kind than the call needs (words or pairs)"},
    {ResultLexiconReadError, "ResultLexiconReadError", "reading the main lexicon failed"},
    {ResultUserListReadError, "ResultUserListReadError", "the user list file cannot be read"},
    {ResultUserListWriteFailed, "ResultUserListWriteFailed", "the user list file cannot be written"},
    {ResultEmptyWord, "ResultEmptyWord", "the word is empty"},
    {ResultBadEntry, "ResultBadEntry", "the entry is empty, or the list file's code page cannot hold it"},
    {ResultEntryTooLong, "ResultEntryTooLong", "the word or its replacement has 200 units or more"},
    {ResultTooManyLexicons, "ResultTooManyLexicons", "more than 32 lexicons in one check"},
    {ResultLexiconOpenFailed, "ResultLexiconOpenFailed", "the lexicon file cannot be opened (is it there?)"},
    {ResultUserListMissing, "ResultUserListMissing", "the user list file is not there"},
    {ResultBadSectionSize, "ResultBadSectionSize", "a section of the main lexicon has a wrong size"},
    {ResultReadOnly, "ResultReadOnly", "the list is read-only, or a main lexicon"},
    {ResultLanguageMismatch, "ResultLanguageMismatch", "wrong language: the lexicon is for another language"},
    {ResultUserListLanguageMismatch, "ResultUserListLanguageMismatch",
     "wrong language: the user list is for another language"},
    {ResultNotImplemented, "ResultNotImplemented", "the call is not implemented"},
};

// The low word of a code is its class.
const char* ClassMeaning(uint32_t code) {
  // Only the low 16 bits are compared, so 0x00960003 and 0x00000003 both fall in class 3, the main
  // lexicon or pattern file class.
  switch (code & 0xFFFF) {
    case 0: return "no error";
    case 1: return "out of memory";
    case 2: return "a bad argument or an internal failure";
    case 3: return "a main lexicon or pattern file";
    case 4: return "a user list";
    case 5: return "not supported";
    case 6: return "no room";
    // Any class above 6 has no meaning here, and the description says so without failing.
    default: return "no class of the interfaces";
  }
}

}  // namespace

// A linear search that returns the first entry with this exact code; the table is short, and its
// order decides which entry wins if a code appears twice.
const ResultName* FindResultName(uint32_t code) {
  for (const ResultName& entry : names)
    if (entry.code == code) return &entry;
  return nullptr;
}

std::string DescribeResult(uint32_t code) {
  char hex[16];
  // Always eight uppercase hex digits after "0x", so ten characters and a terminator fit in the 16
  // bytes.
  std::snprintf(hex, sizeof hex, "0x%08" PRIX32, code);
  if (const ResultName* entry = FindResultName(code))
    return std::string(hex) + " (" + entry->name + ": " + entry->meaning + ")";
  // For example, 0x12340005 is not in the table and prints as "0x12340005 (no result code of the
  // interfaces; class 5: not supported)".
  return std::string(hex) + " (no result code of the interfaces; class " + std::to_string(code & 0xFFFF) + ": " +
         ClassMeaning(code) + ")";
}
