// Two processes that add to one list file at the same time: each change
// re-reads what the other saved, under the file's lock, so no word that was
// added with success is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/exports/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/exports/UserLists.h"

namespace {

constexpr const char* childVariable = "VORPEL_LIST_SHARING_CHILD";
constexpr int wordsPerProcess = 300;

// Words of letters only: the prefix, then the number's digits as letters.
std::u16string Word(char16_t prefix, int number) {
  std::u16string word(1, prefix);
  for (const char digit : std::to_string(number)) word += static_cast<char16_t>(u'a' + (digit - '0'));
  return word;
}

std::string SpellerOption() { return "--speller=" + SpellerPath(); }

// The child's part: "PREFIX PATH" in its environment; it adds its words and
// fails its test for any add that does not return 0.
TEST(ListSharingChild, AddsItsWords) {
  const char* part = std::getenv(childVariable);
  if (part == nullptr) GTEST_SKIP() << "runs only as the child of ListSharing";
  const char16_t prefix = static_cast<char16_t>(part[0]);
  const std::string utf8 = part + 2;
  const std::u16string path = std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).u16string();
  const int32_t session = OpenSession();
  const OpenedList opened = OpenList(session, path);
  ASSERT_EQ(opened.result, ResultOk);
  for (int i = 0; i < wordsPerProcess; ++i)
    ASSERT_EQ(Speller().AddUdr(session, opened.handle, Word(prefix, i).c_str()), ResultOk) << i;
  EXPECT_EQ(Speller().Terminate(session, 0), ResultOk);
}

TEST(ListSharing, TwoProcessesAddingToOneListKeepEveryWord) {
  if (std::getenv(childVariable) != nullptr) GTEST_SKIP() << "the child runs only its own part";
  TempFolder folder;
  folder.Write("shared.txt", "start\r\n");
  const std::u8string utf8 = folder.Path("shared.txt").u8string();
  const std::string path(utf8.begin(), utf8.end());
  {
    ChildProcess first("ListSharingChild.*", SpellerOption(), childVariable, "x " + path);
    ChildProcess second("ListSharingChild.*", SpellerOption(), childVariable, "y " + path);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
  }
  const int32_t session = OpenSession();
  const OpenedList opened = OpenList(session, folder.Wide("shared.txt"));
  ASSERT_EQ(opened.result, ResultOk);
  uint32_t count = 0;
  EXPECT_EQ(Speller().GetSizeUdr(session, opened.handle, &count), ResultOk);
  EXPECT_EQ(count, 2u * wordsPerProcess + 1);
  std::set<std::u16string> listed;
  for (int32_t start = 0; start < static_cast<int32_t>(count);) {
    const Strings strings = ListStrings(session, opened.handle, start);
    if (strings.empty()) break;
    listed.insert(strings.begin(), strings.end());
    start += static_cast<int32_t>(strings.size());
  }
  for (const char16_t prefix : {u'x', u'y'})
    for (int i = 0; i < wordsPerProcess; ++i) EXPECT_EQ(listed.count(Word(prefix, i)), 1u);
  EXPECT_EQ(Speller().Terminate(session, 1), ResultOk);
}

}  // namespace
