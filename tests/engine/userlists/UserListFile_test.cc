// A file-backed list when the disk fails it: every failure is injected
// through the platform layer, and the user's file must survive each one.
#include <gtest/gtest.h>

#include <string>

#include "engine/InterfaceRecords.h"
#include "engine/files/WideFileApi.h"
#include "engine/userlists/UserList.h"
#include "platform/Platform.h"
#include "tests/engine/userlists/ListFileTest.h"
#include "tests/platform/FileFailures.h"

namespace {

using namespace std::string_literals;

using UserListFileTest = ListFileTest;

// Each case arms one failure through the platform hook only after the list is open, so the load is
// not hit. Whichever write or replace fails, the file keeps its old bytes, no second file is left,
// and gamma stays in memory for the next flush.
TEST_F(UserListFileTest, AFailedSaveLeavesTheFileAndKeepsTheChange) {
  const std::string original = "#LID 1083\r\nalpha\r\nbeta\r\n";
  struct Case {
    const char* name;
    // A captureless lambda converts to this plain function pointer, so the cases can sit in a
    // const array.
    void (*inject)();
  };
  const Case cases[] = {
      {"first write", [] { platform::failures::FailWriteAfter(0); }},
      {"write in the middle", [] { platform::failures::FailWriteAfter(7); }},
      {"replacing the file", [] { platform::failures::FailNextReplace(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = Open("l.txt", original);
    c.inject();
    EXPECT_EQ(list->AddEntry(u"gamma"), ResultUserListWriteFailed);
    // Cleared before the folder is read, so the test's own reads are not failed too.
    platform::failures::Clear();
    EXPECT_EQ(folder.Read("l.txt"), original);
    EXPECT_EQ(folder.FileCount(), 1u) << "a temporary file was left behind";
    EXPECT_FALSE(list->IsReadOnly());
    EXPECT_EQ(Listed(*list), u"alpha\0beta\0gamma\0\0"s);
    // Still dirty: the next flush writes what the list holds.
    EXPECT_EQ(list->Flush(), ResultOk);
    // The header line stays first, and gamma follows the words already there.
    EXPECT_EQ(folder.Read("l.txt"), "#LID 1083\r\nalpha\r\nbeta\r\ngamma\r\n");
  }
}

// The refused open is the new file beside the list, so the save writes into p.txt itself; a still
// comes out sorted ahead of b.
TEST_F(UserListFileTest, WithoutRoomForANewFileTheListIsWrittenInPlace) {
  auto list = Open("p.txt", "b\r\n");
  platform::failures::FailNextOpen();
  EXPECT_EQ(list->AddEntry(u"a"), ResultOk);
  EXPECT_EQ(folder.Read("p.txt"), "a\r\nb\r\n");
}

TEST_F(UserListFileTest, SavingKeepsThePermissionBitsOfTheFile) {
  auto list = Open("m.txt", "b\r\n");
  std::filesystem::permissions(folder.Path("m.txt"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::group_read);
  EXPECT_EQ(list->AddEntry(u"a"), ResultOk);
  // Masking with perms::all drops any bits outside the permission set, so only the mode set above
  // is compared after the save.
  EXPECT_EQ(std::filesystem::status(folder.Path("m.txt")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

TEST_F(UserListFileTest, AFailedReloadKeepsWhatTheListHad) {
  auto list = Open("r.txt", "mine\r\n");
  // Another writer changes the file after the list loaded it; AddEntry reads the file before
  // changing anything, and that read is the one armed to fail.
  folder.Write("r.txt", "theirs\r\nmore\r\n");
  platform::failures::FailReadAfter(3);
  EXPECT_EQ(list->AddEntry(u"new"), ResultUserListReadError);
  platform::failures::Clear();
  EXPECT_EQ(Listed(*list), u"mine\0\0"s);
  EXPECT_EQ(folder.Read("r.txt"), "theirs\r\nmore\r\n");
  // The next change tries again and reads the file first.
  EXPECT_EQ(list->AddEntry(u"new"), ResultOk);
  // The reread takes the file's two words in place of mine rather than merging with it, and new is
  // saved among them in sorted order.
  EXPECT_EQ(folder.Read("r.txt"), "more\r\nnew\r\ntheirs\r\n");

  // A file that cannot even be opened any more refuses the change alike.
  folder.Write("r.txt", "x\r\n");
  platform::failures::FailNextOpen();
  // The list keeps the three words it had and does not take up the x now in the file.
  EXPECT_EQ(list->DeleteEntry(u"new"), ResultUserListMissing);
  EXPECT_EQ(Listed(*list), u"more\0new\0theirs\0\0"s);
}

TEST_F(UserListFileTest, AReadErrorIsNotTheEndOfTheFile) {
  folder.Write("e.txt", "alpha\r\nbeta\r\n");
  UserList list(ListKindWords, true);
  platform::failures::FailReadAfter(4);
  EXPECT_EQ(list.Load(folder.Wide("e.txt").c_str(), 0), ResultUserListReadError);
  // A read that fails part way gives the error and no words at all, not the words read before it
  // as if the file had ended there.
  EXPECT_EQ(list.GetSize(), 0u);
}

TEST_F(UserListFileTest, TheEightBitRouteReadsAndWritesTheSameFiles) {
  wideFileApi.store(false);
  auto list = Open("n.txt", "\xef\xbb\xbf" "\xc3\xa1\n");
  EXPECT_EQ(list->AddEntry(u"b"), ResultOk);
  // The three leading bytes are written back at the front, every line ends in CR LF although the
  // file used LF alone, and b sorts ahead of the other entry.
  EXPECT_EQ(folder.Read("n.txt"), "\xef\xbb\xbf" "b\r\n\xc3\xa1\r\n");
}

}  // namespace
