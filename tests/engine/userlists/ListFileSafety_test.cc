// A list's file where no new file can be made beside it, where a killed
// save left its new file behind, and where another holder has the list's
// change lock. The failures come from the platform layer's hook, so these
// run on every platform, the Windows build under wine included.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/InterfaceRecords.h"
#include "engine/files/FileChangeLock.h"
#include "engine/userlists/UserList.h"
#include "platform/Platform.h"
#include "tests/engine/userlists/ListFileTest.h"
#include "tests/platform/FileFailures.h"

namespace {

using namespace std::string_literals;

// Another holder of a file's change lock, on a thread of its own: on
// Windows the lock is owned by a thread, which may take it again.
class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(const std::u16string& path) : holder([this, path] { Hold(path); }) {
    std::unique_lock<std::mutex> guard(mutex);
    changed.wait(guard, [this] { return taken; });
  }
  ~LockHeldElsewhere() { Release(); }
  bool Held() const { return held; }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      released = true;
    }
    changed.notify_all();
    if (holder.joinable()) holder.join();
  }

 private:
  void Hold(const std::u16string& path) {
    platform::ChangeLock* lock = platform::LockForChangeWide(path.c_str(), 0);
    std::unique_lock<std::mutex> guard(mutex);
    held = lock != nullptr;
    taken = true;
    changed.notify_all();
    changed.wait(guard, [this] { return released; });
    platform::Unlock(lock);
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool taken = false, held = false, released = false;
  std::thread holder;
};

using ListFileSafetyTest = ListFileTest;

// The folder takes no new file (the next create fails), so the list is
// rewritten in its own file; the disk is full past the old file's length.
TEST_F(ListFileSafetyTest, AnInPlaceSaveOnAFullDiskLeavesTheFileAsItWas) {
  const std::string original = "#LID 1083\r\nalpha\r\nbeta\r\n";
  struct Case {
    const char* name;
    bool reserves;  // else the old bytes are written back
  };
  for (const Case c : {Case{"space reserved first", true}, Case{"no reservation, old bytes restored", false}}) {
    SCOPED_TRACE(c.name);
    auto list = Open("l.txt", original);
    platform::failures::FailNextOpen();
    platform::failures::FillDiskAt(static_cast<int64_t>(original.size()));
    if (!c.reserves) platform::failures::FailReserveAsUnsupported();
    EXPECT_EQ(list->AddEntry(u"gamma"), ResultUserListWriteFailed);
    platform::failures::Clear();
    EXPECT_EQ(folder.Read("l.txt"), original);
    EXPECT_EQ(folder.FileCount(), 1u);
    // The word stays in memory, and the next flush writes it.
    EXPECT_EQ(Listed(*list), u"alpha\0beta\0gamma\0\0"s);
    EXPECT_EQ(list->Flush(), ResultOk);
    EXPECT_EQ(folder.Read("l.txt"), "#LID 1083\r\nalpha\r\nbeta\r\ngamma\r\n");
  }
}

TEST_F(ListFileSafetyTest, InPlaceSavesThatFitWriteTheWholeListAndTrimTheRest) {
  struct Case {
    const char* name;
    bool reserves;
    bool add;  // else "alpha" is deleted, and the file shrinks
    const char* after;
  };
  const Case cases[] = {
      {"growing, reserved", true, true, "alpha\r\nbeta\r\ngamma\r\n"},
      {"growing, not reserved", false, true, "alpha\r\nbeta\r\ngamma\r\n"},
      {"shrinking, reserved", true, false, "beta\r\n"},
      {"shrinking, not reserved", false, false, "beta\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = Open("s.txt", "alpha\r\nbeta\r\n");
    platform::failures::FailNextOpen();
    if (!c.reserves) platform::failures::FailReserveAsUnsupported();
    EXPECT_EQ(c.add ? list->AddEntry(u"gamma") : list->DeleteEntry(u"alpha"), ResultOk);
    platform::failures::Clear();
    EXPECT_EQ(folder.Read("s.txt"), c.after);
    EXPECT_EQ(folder.FileCount(), 1u);
  }
}

TEST_F(ListFileSafetyTest, ASaveRemovesWhatKilledSavesOfTheSameListLeft) {
  auto list = Open("l.txt", "b\r\n");
  const std::string leftover = ".l.txt.0123456789abcdef.tmp";
  const std::string others[] = {
      ".l.txt.0123.tmp",                  // not the pattern
      ".l.txt.0123456789abcdeg.tmp",      // not our digits
      ".m.txt.0123456789abcdef.tmp",      // another list's
      "l.txt.0123456789abcdef.tmp",       // no leading dot
      ".l.txt.0123456789abcdef.tmp.old",  // more behind
  };
  folder.Write(leftover, "half a list");
  for (const std::string& other : others) folder.Write(other, "keep");
  std::filesystem::create_directory(folder.Path(".l.txt.fedcba9876543210.tmp"));

  EXPECT_EQ(list->AddEntry(u"a"), ResultOk);
  EXPECT_EQ(folder.Read("l.txt"), "a\r\nb\r\n");
  EXPECT_FALSE(folder.Exists(leftover));
  for (const std::string& other : others) EXPECT_EQ(folder.Read(other), "keep") << other;
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path(".l.txt.fedcba9876543210.tmp")));
}

TEST_F(ListFileSafetyTest, ALongNameWhoseLeftoversCouldBeAnotherListsKeepsThem) {
  // Names beside a target keep 64 units of its name: two lists that share
  // those have the same pattern, and one may be saving right now.
  const std::string name(70, 'n');
  auto list = Open(name, "b\r\n");
  const std::string leftover = "." + name.substr(0, 64) + ".0123456789abcdef.tmp";
  folder.Write(leftover, "perhaps another list's");
  EXPECT_EQ(list->AddEntry(u"a"), ResultOk);
  EXPECT_TRUE(folder.Exists(leftover));
}

TEST_F(ListFileSafetyTest, AChangeThatCannotHaveTheLockFailsAndKeepsTheWordInMemory) {
  auto list = Open("k.txt", "b\r\n");
  LockHeldElsewhere other(folder.Wide("k.txt"));
  ASSERT_TRUE(other.Held());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(list->AddEntry(u"a"), ResultUserListWriteFailed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(changeLockWaitMilliseconds));
  EXPECT_EQ(folder.Read("k.txt"), "b\r\n");
  EXPECT_EQ(Listed(*list), u"a\0b\0\0"s);
  other.Release();
  EXPECT_EQ(list->Flush(), ResultOk);
  EXPECT_EQ(folder.Read("k.txt"), "a\r\nb\r\n");
}

TEST_F(ListFileSafetyTest, ChangesKeptInMemoryAreMadeAgainOnWhatOthersSavedSince) {
  auto first = Open("w.txt", "b\r\nc\r\n");
  auto second = Open("w.txt", "b\r\nc\r\n");
  platform::failures::FailNextReplace();
  EXPECT_EQ(first->AddEntry(u"a"), ResultUserListWriteFailed);
  platform::failures::FailNextReplace();
  EXPECT_EQ(first->DeleteEntry(u"b"), ResultUserListWriteFailed);
  platform::failures::Clear();
  EXPECT_EQ(second->AddEntry(u"gamma"), ResultOk);
  EXPECT_EQ(second->DeleteEntry(u"c"), ResultOk);
  // Closing writes the first list's add and delete on top of the second's.
  EXPECT_EQ(first->Flush(), ResultOk);
  EXPECT_EQ(folder.Read("w.txt"), "a\r\ngamma\r\n");
  EXPECT_EQ(Listed(*first), u"a\0gamma\0\0"s);
  // Nothing is left to make again: a later change of the second list stays.
  EXPECT_EQ(second->AddEntry(u"b"), ResultOk);
  EXPECT_EQ(first->AddEntry(u"d"), ResultOk);
  EXPECT_EQ(folder.Read("w.txt"), "a\r\nb\r\nd\r\ngamma\r\n");
}

TEST_F(ListFileSafetyTest, ARefusedWordLeavesTheListClean) {
  // The comment would go with any rewrite.
  auto list = Open("r.txt", "# mine\r\nb\r\n");
  EXPECT_EQ(list->AddEntry(u"\u0101"), ResultBadEntry);
  EXPECT_EQ(list->Flush(), ResultOk);
  EXPECT_EQ(folder.Read("r.txt"), "# mine\r\nb\r\n");
}

TEST_F(ListFileSafetyTest, TheLockOfAListWithoutAFileYetExcludesTheFirstSave) {
  const std::u16string path = folder.Wide("new.txt");
  UserList list(ListKindWords, true);
  ASSERT_EQ(list.Load(path.c_str(), 1), ResultOk);
  LockHeldElsewhere other(path);
  ASSERT_TRUE(other.Held());
  EXPECT_EQ(list.AddEntry(u"a"), ResultUserListWriteFailed);
  EXPECT_FALSE(folder.Exists("new.txt"));
  other.Release();
  EXPECT_EQ(list.AddEntry(u"b"), ResultOk);
  EXPECT_EQ(folder.Read("new.txt"), "a\r\nb\r\n");
}

}  // namespace
