// The reader/writer lock between threads: shared holders together, writers
// alone and preferred from the moment they ask, re-entry of the owner, the
// inert lock, and the guards. Each holder is a thread of its own; a waiter
// that must stay out is watched for a while, and everything that must come
// back is given a generous bound.
#include "engine/ReaderWriterLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/engine/StepThread.h"
#include "tests/platform/LockFailures.h"

namespace {

using testing_threads::generousBound;
using testing_threads::StepThread;
using LockPointer = std::shared_ptr<ReaderWriterLock>;

// Shared with the step threads, so that one left behind keeps its lock.
LockPointer MakeLock() { return std::make_shared<ReaderWriterLock>(); }

StepThread::Step TakeShared(const LockPointer& lock) {
  return [lock] { return lock->ReadLock(); };
}
StepThread::Step GiveShared(const LockPointer& lock) {
  return [lock] { return lock->ReadUnlock(); };
}
StepThread::Step TakeExclusive(const LockPointer& lock) {
  return [lock] { return lock->WriteLock(); };
}
StepThread::Step GiveExclusive(const LockPointer& lock) {
  return [lock] { return lock->WriteUnlock(); };
}

// Waits until one of two steps has come back; false when neither does
// within the bound.
bool EitherComesBack(StepThread& one, StepThread& other) {
  const auto deadline = std::chrono::steady_clock::now() + generousBound;
  while (!one.ComesBack(std::chrono::milliseconds(1)) && !other.Done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

TEST(ReaderWriterLock, TwoReadersHoldItTogetherAndAWriterWaitsForBoth) {
  const LockPointer lock = MakeLock();
  StepThread first, second, writer;
  ASSERT_TRUE(first.Completes(TakeShared(lock)));
  ASSERT_TRUE(second.Completes(TakeShared(lock)));

  writer.Start(TakeExclusive(lock));
  EXPECT_TRUE(writer.StaysOut());
  ASSERT_TRUE(first.Completes(GiveShared(lock)));
  EXPECT_TRUE(writer.StaysOut());
  ASSERT_TRUE(second.Completes(GiveShared(lock)));
  ASSERT_TRUE(writer.ComesBack());
  EXPECT_TRUE(writer.Result());
  EXPECT_TRUE(writer.Completes(GiveExclusive(lock)));
}

enum class Round { Shown, Inconclusive };

// Two readers hold the lock and a writer asks for it; a reader that asks
// after the writer has registered must wait until the writer is done. The
// registration shows only in a late reader being kept out, so late readers
// are let in and asked again until one stays out. Such a reader may still
// have been merely slow to ask; if it then gets in before the writer, the
// round proves nothing and is played again.
Round PlayLateReaderRound() {
  const LockPointer lock = MakeLock();
  StepThread first, second, writer, late;
  EXPECT_TRUE(first.Completes(TakeShared(lock)));
  EXPECT_TRUE(second.Completes(TakeShared(lock)));
  writer.Start(TakeExclusive(lock));

  const auto deadline = std::chrono::steady_clock::now() + generousBound;
  late.Start(TakeShared(lock));
  while (!late.StaysOut()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "new readers kept getting in while a writer waited";
      break;
    }
    EXPECT_TRUE(late.Result());
    EXPECT_TRUE(late.Completes(GiveShared(lock)));
    late.Start(TakeShared(lock));
  }

  EXPECT_TRUE(first.Completes(GiveShared(lock)));
  EXPECT_TRUE(second.Completes(GiveShared(lock)));
  if (!EitherComesBack(writer, late)) {
    ADD_FAILURE() << "neither the writer nor the late reader got the lock";
    return Round::Shown;
  }
  if (!writer.Done()) {
    // The late reader came in first: it had asked before the writer registered.
    EXPECT_TRUE(late.Completes(GiveShared(lock)));
    EXPECT_TRUE(writer.ComesBack());
    EXPECT_TRUE(writer.Completes(GiveExclusive(lock)));
    return Round::Inconclusive;
  }

  EXPECT_TRUE(writer.Result());
  EXPECT_FALSE(late.Done()) << "a reader got in together with the writer";
  EXPECT_TRUE(late.StaysOut());
  EXPECT_TRUE(writer.Completes(GiveExclusive(lock)));
  EXPECT_TRUE(late.ComesBack());
  EXPECT_TRUE(late.Result());
  EXPECT_TRUE(late.Completes(GiveShared(lock)));
  return Round::Shown;
}

TEST(ReaderWriterLock, AReaderAskingWhileAWriterWaitsGetsInOnlyAfterTheWriter) {
  for (int round = 0; round < 20; ++round) {
    if (PlayLateReaderRound() == Round::Shown || HasFailure()) return;
  }
  FAIL() << "in every round the late reader got in before the writer";
}

TEST(ReaderWriterLock, AnOwnerReentersAndOthersWaitForItsLastRelease) {
  const LockPointer lock = MakeLock();
  StepThread owner, reader, writer;
  ASSERT_TRUE(owner.Completes(TakeExclusive(lock)));
  ASSERT_TRUE(owner.Completes(TakeExclusive(lock)));

  reader.Start(TakeShared(lock));
  writer.Start(TakeExclusive(lock));
  EXPECT_TRUE(reader.StaysOut());
  EXPECT_TRUE(writer.StaysOut());
  ASSERT_TRUE(owner.Completes(GiveExclusive(lock)));
  EXPECT_TRUE(reader.StaysOut());
  EXPECT_TRUE(writer.StaysOut());
  ASSERT_TRUE(owner.Completes(GiveExclusive(lock)));

  // Which of the two gets in first depends on whether the writer had
  // registered before the reader asked; either keeps the other out.
  ASSERT_TRUE(EitherComesBack(writer, reader)) << "nobody got the lock after the owner's last release";
  const bool writerFirst = writer.Done();
  StepThread& firstIn = writerFirst ? writer : reader;
  StepThread& secondIn = writerFirst ? reader : writer;
  EXPECT_FALSE(secondIn.Done()) << "a reader and a writer got in together";
  EXPECT_TRUE(firstIn.Result());
  EXPECT_TRUE(secondIn.StaysOut());
  ASSERT_TRUE(firstIn.Completes(writerFirst ? GiveExclusive(lock) : GiveShared(lock)));
  ASSERT_TRUE(secondIn.ComesBack());
  EXPECT_TRUE(secondIn.Result());
  EXPECT_TRUE(secondIn.Completes(writerFirst ? GiveShared(lock) : GiveExclusive(lock)));
}

TEST(ReaderWriterLock, WritersTakeItOneAtATime) {
  const LockPointer lock = MakeLock();
  StepThread first, second;
  ASSERT_TRUE(first.Completes(TakeExclusive(lock)));
  second.Start(TakeExclusive(lock));
  EXPECT_TRUE(second.StaysOut());
  ASSERT_TRUE(first.Completes(GiveExclusive(lock)));
  ASSERT_TRUE(second.ComesBack());
  EXPECT_TRUE(second.Result());

  first.Start(TakeExclusive(lock));
  EXPECT_TRUE(first.StaysOut());
  ASSERT_TRUE(second.Completes(GiveExclusive(lock)));
  ASSERT_TRUE(first.ComesBack());
  EXPECT_TRUE(first.Completes(GiveExclusive(lock)));
}

// Plain counters that only the lock protects: a lock that lets a writer in
// with anyone else shows as torn values, and under ThreadSanitizer as a race.
TEST(ReaderWriterLock, ConcurrentReadersAndWritersSeeOnlyWholeChanges) {
  const LockPointer lock = MakeLock();
  struct Pair {
    long left = 0;
    long right = 0;
  };
  auto shared = std::make_shared<Pair>();
  auto torn = std::make_shared<std::atomic<int>>(0);
  constexpr int rounds = 2000;

  std::vector<std::unique_ptr<StepThread>> threads;
  for (int i = 0; i < 6; ++i) threads.push_back(std::make_unique<StepThread>());
  for (size_t i = 0; i < threads.size(); ++i) {
    const bool writes = i % 3 == 0;
    threads[i]->Start([lock, shared, torn, writes] {
      bool ok = true;
      for (int n = 0; n < rounds; ++n) {
        if (writes) {
          ok &= lock->WriteLock();
          ++shared->left;
          if (n % 7 == 0) {
            // A nested hold of the owner, as the engine takes it.
            ok &= lock->WriteLock();
            ++shared->right;
            ok &= lock->WriteUnlock();
          } else {
            ++shared->right;
          }
          ok &= lock->WriteUnlock();
        } else {
          ok &= lock->ReadLock();
          if (shared->left != shared->right) torn->fetch_add(1);
          ok &= lock->ReadUnlock();
        }
      }
      return ok;
    });
  }
  for (auto& thread : threads) {
    ASSERT_TRUE(thread->ComesBack());
    EXPECT_TRUE(thread->Result());
  }
  EXPECT_EQ(torn->load(), 0);
  EXPECT_EQ(shared->left, 2 * rounds);
  EXPECT_EQ(shared->right, 2 * rounds);
}

TEST(ReaderWriterLock, ADestroyedLockRefusesEverythingAtOnce) {
  const LockPointer lock = MakeLock();
  StepThread user;
  // Destroyed after use, and once more without harm.
  ASSERT_TRUE(user.Completes(TakeExclusive(lock)));
  ASSERT_TRUE(user.Completes(GiveExclusive(lock)));
  lock->Destroy();
  lock->Destroy();

  for (const auto& step : {TakeShared(lock), TakeExclusive(lock), GiveShared(lock), GiveExclusive(lock)}) {
    user.Start(step);
    ASSERT_TRUE(user.ComesBack());
    EXPECT_FALSE(user.Result());
  }
  // The guards see it and hold nothing.
  ASSERT_TRUE(user.Completes([lock] {
    int refused = 0;
    try {
      WriteLockGuard write(*lock);
    } catch (const LockNotTaken&) {
      ++refused;
    }
    try {
      ReadLockGuard read(*lock);
    } catch (const LockNotTaken&) {
      ++refused;
    }
    return refused == 2;
  }));
}

TEST(LockGuards, GiveTheHoldBackAtTheEndOfTheirScope) {
  const LockPointer lock = MakeLock();
  StepThread other;
  {
    ReadLockGuard guard(*lock);
    other.Start(TakeExclusive(lock));
    EXPECT_TRUE(other.StaysOut());
  }
  ASSERT_TRUE(other.ComesBack());
  ASSERT_TRUE(other.Completes(GiveExclusive(lock)));
  {
    WriteLockGuard guard(*lock);
    other.Start(TakeShared(lock));
    EXPECT_TRUE(other.StaysOut());
  }
  ASSERT_TRUE(other.ComesBack());
  EXPECT_TRUE(other.Completes(GiveShared(lock)));
}

TEST(LockGuards, GiveTheHoldBackWhenAnExceptionPasses) {
  const LockPointer lock = MakeLock();
  StepThread other;
  try {
    WriteLockGuard guard(*lock);
    throw std::runtime_error("while holding the lock exclusively");
  } catch (const std::runtime_error&) {
  }
  ASSERT_TRUE(other.Completes(TakeExclusive(lock)));
  ASSERT_TRUE(other.Completes(GiveExclusive(lock)));
  try {
    ReadLockGuard guard(*lock);
    throw 42;
  } catch (int) {
  }
  ASSERT_TRUE(other.Completes(TakeExclusive(lock)));
  EXPECT_TRUE(other.Completes(GiveExclusive(lock)));
}

TEST(LockGuards, GiveTheHoldBackOnlyOnce) {
  const LockPointer lock = MakeLock();
  StepThread reader, writer;
  ASSERT_TRUE(reader.Completes(TakeShared(lock)));
  {
    ReadLockGuard guard(*lock);
    guard.Release();
    guard.Release();
  }
  // The reader still holds: a second release would have counted it out.
  writer.Start(TakeExclusive(lock));
  EXPECT_TRUE(writer.StaysOut());
  ASSERT_TRUE(reader.Completes(GiveShared(lock)));
  ASSERT_TRUE(writer.ComesBack());
  ASSERT_TRUE(writer.Completes(GiveExclusive(lock)));

  {
    WriteLockGuard outer(*lock);
    {
      WriteLockGuard inner(*lock);
      inner.Release();
    }
    reader.Start(TakeShared(lock));
    EXPECT_TRUE(reader.StaysOut());
  }
  ASSERT_TRUE(reader.ComesBack());
  EXPECT_TRUE(reader.Completes(GiveShared(lock)));
}

// ---- A wait that fails, as one on a kernel object that could not be made

class LockAfterAFailedWait : public testing::Test {
 protected:
  void TearDown() override { platform::lockFailures::Clear(); }
};

// True when the guard of its mode raised LockNotTaken.
template <class Guard>
StepThread::Step GuardRefused(const LockPointer& lock) {
  return [lock] {
    try {
      Guard guard(*lock);
    } catch (const LockNotTaken&) {
      return true;
    }
    return false;
  };
}

TEST_F(LockAfterAFailedWait, AReadGuardThatGotNoHoldGivesNoneBack) {
  const LockPointer lock = MakeLock();
  StepThread writer, reader, next;
  ASSERT_TRUE(writer.Completes(TakeExclusive(lock)));
  platform::lockFailures::FailNextWaits(1);
  EXPECT_TRUE(reader.Completes(GuardRefused<ReadLockGuard>(lock)));
  ASSERT_TRUE(writer.Completes(GiveExclusive(lock)));

  // Had the refused guard given a hold back, the count would be one short
  // and the next reader would not keep a writer out.
  ASSERT_TRUE(reader.Completes(TakeShared(lock)));
  next.Start(TakeExclusive(lock));
  EXPECT_TRUE(next.StaysOut());
  ASSERT_TRUE(reader.Completes(GiveShared(lock)));
  ASSERT_TRUE(next.ComesBack());
  EXPECT_TRUE(next.Result());
  EXPECT_TRUE(next.Completes(GiveExclusive(lock)));
}

TEST_F(LockAfterAFailedWait, AWriteGuardThatGotNoHoldKeepsNobodyOut) {
  const LockPointer lock = MakeLock();
  StepThread holder, writer, late;
  // Waiting for a reader, then for another writer's hold.
  for (const bool heldShared : {true, false}) {
    SCOPED_TRACE(heldShared ? "behind a reader" : "behind a writer");
    ASSERT_TRUE(holder.Completes(heldShared ? TakeShared(lock) : TakeExclusive(lock)));
    platform::lockFailures::FailNextWaits(1);
    EXPECT_TRUE(writer.Completes(GuardRefused<WriteLockGuard>(lock)));
    platform::lockFailures::Clear();
    if (heldShared) {
      // Its registration is undone: a new reader gets in beside the first.
      ASSERT_TRUE(late.Completes(TakeShared(lock)));
      ASSERT_TRUE(late.Completes(GiveShared(lock)));
    }
    // The holder's hold stands, and the lock goes to the next writer once
    // it is given back.
    writer.Start(TakeExclusive(lock));
    EXPECT_TRUE(writer.StaysOut());
    ASSERT_TRUE(holder.Completes(heldShared ? GiveShared(lock) : GiveExclusive(lock)));
    ASSERT_TRUE(writer.ComesBack());
    EXPECT_TRUE(writer.Result());
    ASSERT_TRUE(writer.Completes(GiveExclusive(lock)));
  }
}

}  // namespace
