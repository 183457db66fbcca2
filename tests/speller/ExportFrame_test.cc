// The frame every export runs in: an exception inside becomes the export's
// failure value, and the locks it held are given back on the way out.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "include/SpellerInterface.h"
#include "speller/ExportFrame.h"
#include "tests/engine/StepThread.h"
#include "tests/platform/LockFailures.h"

namespace {

// True when another thread can take globalLock exclusively within a bound,
// that is when nobody still holds it.
bool GlobalLockIsFree() {
  auto taken = std::async(std::launch::async, [] {
    globalLock.WriteLock();
    globalLock.WriteUnlock();
  });
  return taken.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

TEST(ExportFrame, AnExceptionBecomesTheFailureValue) {
  EXPECT_EQ(Contained(ResultBadArgument, []() -> ResultCode { throw std::runtime_error("boom"); }),
            ResultBadArgument);
  EXPECT_EQ(Contained(int32_t{0}, []() -> int32_t { throw 42; }), 0);
  EXPECT_EQ(Contained(ResultBadArgument, []() -> ResultCode { throw std::bad_alloc(); }), ResultBadArgument);
  EXPECT_EQ(Contained(ResultBadArgument, []() -> ResultCode { return ResultReadOnly; }), ResultReadOnly);
}

TEST(ExportFrame, AThrowingBodyGivesBackTheSharedGlobalLock) {
  const ResultCode result = Contained(ResultBadArgument, [] {
    ReadLockGuard guard(globalLock);
    throw std::runtime_error("inside a shared export");
    return ResultOk;
  });
  EXPECT_EQ(result, ResultBadArgument);
  EXPECT_TRUE(GlobalLockIsFree());
}

TEST(ExportFrame, AThrowingBodyGivesBackTheExclusiveGlobalLock) {
  const ResultCode result = Contained(ResultBadArgument, [] {
    WriteLockGuard guard(globalLock);
    throw std::logic_error("inside init");
    return ResultOk;
  });
  EXPECT_EQ(result, ResultBadArgument);
  EXPECT_TRUE(GlobalLockIsFree());
}

TEST(ExportFrame, AThrowingEngineOperationGivesBackTheLock) {
  // An invalid handle never reaches the operation; either way the lock is free afterwards.
  EXPECT_EQ(WithSession(12345, [](SpellEngine&) -> ResultCode { throw std::runtime_error("unreached"); }),
            ResultBadHandle);
  const int32_t session = AllocateSession();
  ASSERT_GT(session, 0);
  const ResultCode result = Contained(ResultBadArgument, [&] {
    return WithSession(session, [](SpellEngine&) -> ResultCode { throw std::runtime_error("engine failed"); });
  });
  EXPECT_EQ(result, ResultBadArgument);
  EXPECT_TRUE(GlobalLockIsFree());
  RemoveSession(session);
}

// A wait for globalLock that fails is the export's failure, as an exception
// inside it is, and leaves nothing held: afterwards the export answers as
// ever and the lock is free.
class ExportFrameAfterAFailedWait : public testing::Test {
 protected:
  void TearDown() override { platform::lockFailures::Clear(); }

  // Runs the call while another thread holds globalLock, shared or
  // exclusively, so that the call must wait, and its wait fails.
  template <typename Call>
  auto BehindAHolder(bool exclusive, Call call) {
    testing_threads::StepThread holder;
    EXPECT_TRUE(holder.Completes([exclusive] { return exclusive ? globalLock.WriteLock() : globalLock.ReadLock(); }));
    platform::lockFailures::FailNextWaits(1);
    const auto result = call();
    platform::lockFailures::Clear();
    EXPECT_TRUE(holder.Completes([exclusive] { return exclusive ? globalLock.WriteUnlock() : globalLock.ReadUnlock(); }));
    return result;
  }
};

TEST_F(ExportFrameAfterAFailedWait, ASharedExportReportsItsFailureValue) {
  constexpr int32_t noSession = 7;
  uint32_t count = 0;
  EXPECT_EQ(BehindAHolder(true, [&] { return SpellerGetSizeUdr(noSession, 1, &count); }), ResultBadArgument);
  EXPECT_EQ(BehindAHolder(true, [] { return SpellerClearUdr(noSession, 1); }), ResultBadArgument);
  EXPECT_EQ(BehindAHolder(true, [] { return SpellerBuiltinUdr(noSession, 0); }), 0);
  EXPECT_EQ(BehindAHolder(true, [] { return FindWords(0, 0, 0, 0, 0, 0); }), static_cast<int32_t>(ResultNotImplemented));
  EXPECT_TRUE(GlobalLockIsFree());
  EXPECT_EQ(SpellerGetSizeUdr(noSession, 1, &count), ResultBadHandle);
}

TEST_F(ExportFrameAfterAFailedWait, AnExclusiveExportReportsItsFailureValueAndMakesNoSession) {
  const InitParams params{InterfaceVersion};
  int32_t session = -5;
  EXPECT_EQ(BehindAHolder(false, [&] { return SpellerInit(&session, &params); }), ResultBadArgument);
  EXPECT_EQ(session, -5);
  EXPECT_TRUE(GlobalLockIsFree());
  ASSERT_EQ(SpellerInit(&session, &params), ResultOk);
  EXPECT_EQ(BehindAHolder(false, [&] { return SpellerTerminate(session, 0); }), ResultBadArgument);
  // The session is still there to terminate.
  EXPECT_EQ(SpellerTerminate(session, 0), ResultOk);
}

}  // namespace
