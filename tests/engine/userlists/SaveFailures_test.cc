// Every file call that a change of a list makes, failed in turn at each of
// its occurrences, on every route a save takes: after each failure a fresh
// list reads the old list or the new one, whole, as the result says, no
// temporary file or rollback copy is left behind, and the session that
// failed still holds the word and saves it when the list is closed. The
// failures come from the platform layer's hook, so these run on every
// platform, the Windows build under wine included.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "engine/InterfaceRecords.h"
#include "engine/files/RollbackCopy.h"
#include "engine/files/WideFileApi.h"
#include "engine/userlists/UserList.h"
#include "platform/Platform.h"
#include "tests/engine/files/FileTest.h"
#include "tests/engine/userlists/ListSession.h"
#include "tests/platform/FileFailures.h"

namespace {

using platform::failures::FileCall;

// Long enough that writing it, and keeping its rollback copy, takes more
// than one write: a failure can fall in the middle of the file.
std::string OldList() {
  std::string bytes;
  for (int i = 1000; i < 1800; ++i) bytes += "w" + std::to_string(i) + "\r\n";
  return bytes;
}

enum class Route { Beside, InPlace, InPlaceUnreserved };

struct SaveCase {
  const char* name;
  Route route;
  bool wide;
  bool exists;  // else the list's first save makes its file
};

const SaveCase saveCases[] = {
    {"beside, replaced", Route::Beside, true, true},
    {"beside, replaced, 8-bit route", Route::Beside, false, true},
    {"in place", Route::InPlace, true, true},
    {"in place, 8-bit route", Route::InPlace, false, true},
    {"in place, no reservation", Route::InPlaceUnreserved, true, true},
    {"first save, beside", Route::Beside, true, false},
    {"first save, in place", Route::InPlace, true, false},
};

class SaveFailuresTest : public FileTest {
 protected:
  // Runs change once with every call counted, then once for each
  // occurrence of each kind of call with that one failing, each time on
  // the state that prepare makes; check looks at what each run left.
  void FailEachCall(const std::function<void()>& prepare, const std::function<ResultCode()>& change,
                    const std::function<void(FileCall, ResultCode)>& check) {
    prepare();
    platform::failures::CountFileCalls();
    ASSERT_EQ(change(), ResultOk) << "without a failure";
    int64_t counts[std::size(platform::failures::everyFileCall)];
    for (const FileCall call : platform::failures::everyFileCall)
      counts[static_cast<size_t>(call)] = platform::failures::FileCallCount(call);
    platform::failures::Clear();
    check(FileCall::Open, ResultOk);
    for (const FileCall call : platform::failures::everyFileCall) {
      for (int64_t occurrence = 1; occurrence <= counts[static_cast<size_t>(call)]; ++occurrence) {
        SCOPED_TRACE(std::string(platform::failures::FileCallName(call)) + " #" + std::to_string(occurrence));
        prepare();
        platform::failures::FailFileCall(call, occurrence);
        const ResultCode result = change();
        platform::failures::Clear();
        check(call, result);
      }
    }
  }

  // Empties the folder and takes away any rollback copy of the list.
  void Reset(const std::u16string& path) {
    platform::failures::Clear();
    RollbackCopy::PutBack(path.c_str());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
      std::filesystem::remove_all(entry.path(), ignored);
  }

  // What a fresh list reads, once it put back what an unfinished save left.
  std::string ReadBack(const std::u16string& path) {
    UserList list(ListKindWords, true);
    const ResultCode loaded = list.Load(path.c_str(), 0);
    EXPECT_TRUE(loaded == ResultOk || loaded == ResultUserListMissing) << std::hex << loaded;
    EXPECT_FALSE(RollbackCopy::Exists(path.c_str())) << "a rollback copy was left";
    return folder.Exists("l.txt") ? folder.Read("l.txt") : "(none)";
  }
};

TEST_F(SaveFailuresTest, EachFailedCallOfAChangeLeavesTheListOldOrNewAndWhole) {
  const std::u16string path = folder.Wide("l.txt");
  for (const SaveCase& c : saveCases) {
    SCOPED_TRACE(c.name);
    const std::string oldBytes = c.exists ? OldList() : "(none)";
    const std::string newBytes = (c.exists ? OldList() : "") + "zzz\r\n";
    std::unique_ptr<ListSession> session;
    auto prepare = [&] {
      session.reset();
      Reset(path);
      wideFileApi = c.wide;
      if (c.exists) folder.Write("l.txt", OldList());
      session = std::make_unique<ListSession>(path);
      if (c.route != Route::Beside) platform::failures::RefuseNewFilesBeside(path.c_str());
      if (c.route == Route::InPlaceUnreserved) platform::failures::FailReserveAsUnsupported();
    };
    auto change = [&] { return session->engine.Dictionary().AddUdr(session->handle, u"zzz"); };
    auto check = [&](FileCall call, ResultCode result) {
      // A status that cannot be read before the change refuses it, as a
      // missing file does; any other failure is the save's.
      const bool refused = call == FileCall::Status && result == ResultUserListMissing;
      EXPECT_TRUE(result == ResultOk || result == ResultUserListWriteFailed || refused) << std::hex << result;
      const std::string after = ReadBack(path);
      EXPECT_TRUE(after == (result == ResultOk ? newBytes : oldBytes))
          << "result " << std::hex << result << std::dec << ", " << after.size() << " bytes on disk";
      EXPECT_EQ(folder.FileCount(), folder.Exists("l.txt") ? 1u : 0u) << "a temporary file was left";
      // The word was not lost: closing the list saves it.
      EXPECT_EQ(session->engine.CloseLex(session->handle, 0), ResultOk);
      EXPECT_EQ(folder.Exists("l.txt") ? folder.Read("l.txt") : "(none)", refused ? oldBytes : newBytes);
    };
    FailEachCall(prepare, change, check);
    session.reset();
  }
}

TEST_F(SaveFailuresTest, EachFailedCallOfPuttingBackAnUnfinishedSaveKeepsTheCopyForTheNextReader) {
  const std::u16string path = folder.Wide("l.txt");
  const std::string oldBytes = OldList();
  // What a save in place killed half way leaves: half the new list, and
  // the old one in the rollback copy.
  auto prepare = [&] {
    Reset(path);
    folder.Write("l.txt", "zzz\r\n" + oldBytes.substr(0, oldBytes.size() / 2));
    RollbackCopy copy;
    ASSERT_TRUE(copy.Keep(path.c_str(), oldBytes));
  };
  auto change = [&] {
    UserList list(ListKindWords, true);
    return list.Load(path.c_str(), 0);
  };
  auto check = [&](FileCall, ResultCode result) {
    // Put back, the file may still fail to open as any file may.
    EXPECT_TRUE(result == ResultOk || result == ResultUserListReadError || result == ResultUserListMissing)
        << std::hex << result;
    if (result != ResultUserListReadError) {
      EXPECT_FALSE(RollbackCopy::Exists(path.c_str()));
    }
    EXPECT_EQ(ReadBack(path), oldBytes);
  };
  FailEachCall(prepare, change, check);
}

}  // namespace
