// The hosts' names of result codes: every code of the public headers under
// the name it has there, and an unknown code told by its class.
#include "tools/hosts/ResultNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "include/HyphenatorInterface.h"
#include "include/SpellerInterface.h"

namespace {

// The header's identifier, spelt by the preprocessor, so that a name copied
// wrongly into the table shows.
#define HEADER_CODE(code) {code, #code}

// Each code must be found under its header identifier with a non-empty meaning that no other code
// shares.
TEST(ResultNames, EveryCodeOfTheHeadersHasItsHeaderNameAndAMeaning) {
  const struct {
    uint32_t code;
    const char* name;
  } codes[] = {
      HEADER_CODE(ResultOk), HEADER_CODE(ResultOutOfMemory), HEADER_CODE(ResultBadArgument),
      HEADER_CODE(ResultUnsupported), HEADER_CODE(ResultAlreadyInitialised), HEADER_CODE(ResultBadHandle),
      HEADER_CODE(ResultBadLexiconId), HEADER_CODE(ResultNotUserList), HEADER_CODE(ResultUnknownCommand),
      HEADER_CODE(ResultBadLexiconFile), HEADER_CODE(ResultWrongListKind), HEADER_CODE(ResultLexiconReadError),
      HEADER_CODE(ResultUserListReadError), HEADER_CODE(ResultUserListWriteFailed), HEADER_CODE(ResultEmptyWord),
      HEADER_CODE(ResultBadEntry), HEADER_CODE(ResultEntryTooLong), HEADER_CODE(ResultTooManyLexicons),
      HEADER_CODE(ResultLexiconOpenFailed), HEADER_CODE(ResultUserListMissing), HEADER_CODE(ResultBadSectionSize),
      HEADER_CODE(ResultReadOnly), HEADER_CODE(ResultLanguageMismatch), HEADER_CODE(ResultUserListLanguageMismatch),
      HEADER_CODE(ResultNotImplemented), HEADER_CODE(ResultPatternFileError), HEADER_CODE(ResultNoRoom),
  };
  // Gathers the meanings so two codes with the same text show as a failure.
  std::set<std::string> meanings;
  for (const auto& expected : codes) {
    SCOPED_TRACE(expected.name);
    const ResultName* found = FindResultName(expected.code);
    // An ASSERT in the test body ends the whole test at the first code that has no entry.
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, expected.name);
    EXPECT_NE(std::string(found->meaning), "");
    EXPECT_TRUE(meanings.insert(found->meaning).second) << "the meaning is another code's too";
  }
}

// A known code gives eight hex digits, then its name and meaning; an unknown one says so and names
// the class of its low 16 bits.
TEST(ResultNames, DescriptionsGiveTheCodeTheNameAndTheMeaning) {
  const struct {
    uint32_t code;
    const char* description;
  } cases[] = {
      {0x00960003, "0x00960003 (ResultLanguageMismatch: wrong language: the lexicon is for another language)"},
      {0x00920004, "0x00920004 (ResultUserListMissing: the user list file is not there)"},
      {0x00000003, "0x00000003 (ResultPatternFileError: the pattern file cannot be opened or is not one)"},
      {0xFFFFFFF7, "0xFFFFFFF7 (ResultNotImplemented: the call is not implemented)"},
      // Unknown codes by their low word, the class.
      {0x00990004, "0x00990004 (no result code of the interfaces; class 4: a user list)"},
      {0x00000007, "0x00000007 (no result code of the interfaces; class 7: no class of the interfaces)"},
      {0x12340000, "0x12340000 (no result code of the interfaces; class 0: no error)"},
  };
  // For example, 0x00990004 has no entry and its low word is 4, so it is described as class 4, a
  // user list; low word 7 has no class name.
  for (const auto& c : cases) EXPECT_EQ(DescribeResult(c.code), c.description);
}

}  // namespace
