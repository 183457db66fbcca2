// The frame every export runs in: an exception inside becomes the export's
// failure value, and the locks it held are given back on the way out.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "speller/ExportFrame.h"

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

}  // namespace
