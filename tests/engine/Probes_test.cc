// The argument probes: the first byte of a caller's region is touched, a
// fault becomes ResultBadArgument and the process goes on.
#include "engine/Probes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "tests/support/MappedPages.h"

namespace {

using Access = MappedPages::Access;

TEST(Probes, NullAndUntouchableMemoryGiveBadArgument) {
  MappedPages page({Access::None});
  ASSERT_TRUE(page.Mapped());
  EXPECT_EQ(ProbeReadable(nullptr, 1), ResultBadArgument);
  EXPECT_EQ(ProbeWritable(nullptr, 1), ResultBadArgument);
  EXPECT_EQ(ProbeReadable(page.Page(0), 1), ResultBadArgument);
  EXPECT_EQ(ProbeWritable(page.Page(0), 1), ResultBadArgument);
  EXPECT_EQ(ProbeReadable(page.Page(0) + page.PageSize() - 1, 1), ResultBadArgument);
}

TEST(Probes, AReadOnlyPageCanBeReadButNotWritten) {
  MappedPages page({Access::ReadOnly});
  ASSERT_TRUE(page.Mapped());
  EXPECT_EQ(ProbeReadable(page.Page(0), 16), ResultOk);
  EXPECT_EQ(ProbeWritable(page.Page(0), 16), ResultBadArgument);
  EXPECT_EQ(ProbeWritable(page.Page(0) + 100, 1), ResultBadArgument);
}

TEST(Probes, AWriteProbeLeavesTheBytesAsTheyWere) {
  unsigned char buffer[64];
  for (size_t i = 0; i < sizeof buffer; ++i) buffer[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
  unsigned char before[sizeof buffer];
  std::memcpy(before, buffer, sizeof buffer);
  for (size_t i = 0; i < sizeof buffer; ++i) {
    EXPECT_EQ(ProbeReadable(buffer + i, 1), ResultOk);
    EXPECT_EQ(ProbeWritable(buffer + i, 1), ResultOk);
  }
  EXPECT_EQ(std::memcmp(buffer, before, sizeof buffer), 0);
}

TEST(Probes, OnlyTheFirstByteIsTouched) {
  MappedPages pages({Access::ReadWrite, Access::None});
  ASSERT_TRUE(pages.Mapped());
  unsigned char* last = pages.Page(1) - 1;
  *last = 0x5A;
  EXPECT_EQ(ProbeReadable(last, 4096), ResultOk);
  EXPECT_EQ(ProbeWritable(last, 4096), ResultOk);
  EXPECT_EQ(*last, 0x5A);
  EXPECT_EQ(ProbeReadable(pages.Page(1), 1), ResultBadArgument);
}

// Several regions in one step: the index of the first that fails its probe,
// also past the size of one batch of the platform's probe.
TEST(Probes, ManyRegionsAtOnceNameTheFirstThatFails) {
  MappedPages pages({Access::ReadWrite, Access::ReadOnly, Access::None});
  ASSERT_TRUE(pages.Mapped());
  unsigned char* const writable = pages.Page(0);
  unsigned char* const readOnly = pages.Page(1);
  unsigned char* const none = pages.Page(2);
  const platform::MemoryProbe read{writable, false}, write{writable, true};

  struct Case {
    const char* name;
    std::vector<platform::MemoryProbe> probes;
    size_t firstFailing;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"all good", {read, write, {readOnly, false}, read}, 4},
      {"null first", {{nullptr, false}, read}, 0},
      {"null after good ones", {read, write, {nullptr, true}, read}, 2},
      {"read-only written", {read, {readOnly, false}, {readOnly, true}, read}, 2},
      {"untouchable", {read, {none, false}}, 1},
      {"seventeen good", std::vector<platform::MemoryProbe>(17, write), 17},
      {"fails in the second batch", {read, read, read, read, read, read, read, read, read, {none, false}, read}, 9},
      {"null opens the second batch", {read, read, read, read, read, read, read, read, {nullptr, false}}, 8},
      {"fails last of a batch", {read, read, read, read, read, read, read, {readOnly, true}, read}, 7},
      // A page proved for reading proves nothing about writing it.
      {"read-only page read, another byte of it written", {{readOnly, false}, {readOnly + 100, true}}, 1},
      {"written page read at another byte", {write, {writable + 100, false}, {writable + 200, true}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FirstInaccessible(c.probes.data(), c.probes.size()), c.firstFailing);
  }

  EXPECT_EQ(ProbeAll({read, write, {readOnly, false}}), ResultOk);
  EXPECT_EQ(ProbeAll({read, {readOnly, true}}), ResultBadArgument);
  EXPECT_EQ(ProbeAll({read, {nullptr, false}}), ResultBadArgument);
}

// More pages than a call keeps proofs for: each is still answered for
// itself, the untouchable one after them too.
TEST(Probes, ManyPagesInOneCallAreEachAnswered) {
  constexpr size_t writableCount = 11;
  MappedPages pages({Access::ReadWrite, Access::ReadWrite, Access::ReadWrite, Access::ReadWrite, Access::ReadWrite,
                     Access::ReadWrite, Access::ReadWrite, Access::ReadWrite, Access::ReadWrite, Access::ReadWrite,
                     Access::ReadWrite, Access::ReadOnly});
  ASSERT_TRUE(pages.Mapped());
  std::vector<platform::MemoryProbe> probes;
  for (size_t i = 0; i < writableCount; ++i) probes.push_back({pages.Page(i) + i, true});
  probes.push_back({pages.Page(writableCount), false});
  EXPECT_EQ(platform::FirstInaccessible(probes.data(), probes.size()), probes.size());
  // Again, the first pages once more, and the read-only page written.
  for (size_t i = 0; i < writableCount; ++i) probes.push_back({pages.Page(i), true});
  probes.push_back({pages.Page(writableCount) + 8, true});
  EXPECT_EQ(platform::FirstInaccessible(probes.data(), probes.size()), probes.size() - 1);
}

// Regions on the caller's own stack are answered without the kernel; the
// order of the answers must not change around them.
TEST(Probes, StackRegionsAmongOthersKeepTheOrderOfTheAnswers) {
  MappedPages pages({Access::ReadWrite, Access::ReadOnly, Access::None});
  ASSERT_TRUE(pages.Mapped());
  unsigned char onStack[4] = {1, 2, 3, 4};
  const platform::MemoryProbe stackRead{onStack, false}, stackWrite{onStack + 3, true};
  const platform::MemoryProbe heapRead{pages.Page(0), false}, none{pages.Page(2), false};
  struct Case {
    const char* name;
    std::vector<platform::MemoryProbe> probes;
    size_t firstFailing;
  };
  const Case cases[] = {
      {"stack only", {stackRead, stackWrite}, 2},
      {"stack, then untouchable", {stackRead, none, stackWrite}, 1},
      {"untouchable behind stack and heap", {stackWrite, heapRead, stackRead, none}, 3},
      {"read-only written behind stack", {stackRead, {pages.Page(1), true}}, 1},
      {"nine stack regions, then untouchable",
       {stackRead, stackRead, stackRead, stackRead, stackRead, stackRead, stackRead, stackRead, stackRead, none}, 9},
      {"null between stack regions", {stackRead, {nullptr, false}, stackRead}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FirstInaccessible(c.probes.data(), c.probes.size()), c.firstFailing);
  }
  EXPECT_EQ(onStack[3], 4);
}

// The process id that the probes name is the child's own after a fork: a
// page that only the child maps is found there.
TEST(Probes, AForkedChildProbesItsOwnMemory) {
  ASSERT_EQ(ProbeReadable(&errno, 1), ResultOk);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MappedPages own({Access::ReadWrite, Access::None});
    const bool right = own.Mapped() && ProbeWritable(own.Page(0), 1) == ResultOk &&
                       ProbeReadable(own.Page(1), 1) == ResultBadArgument;
    ::_exit(right ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The probes take no fault of their own and put no handler in place: a
// fault anywhere else reaches the process's own handler.
TEST(ProbesDeathTest, AFaultOutsideAProbeReachesTheProcesssOwnHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct sigaction own {};
        own.sa_handler = [](int) { ::_exit(42); };
        sigemptyset(&own.sa_mask);
        ::sigaction(SIGSEGV, &own, nullptr);
        MappedPages page({Access::None});
        if (!page.Mapped() || ProbeReadable(page.Page(0), 1) != ResultBadArgument) ::_exit(1);
        *static_cast<volatile unsigned char*>(page.Page(0)) = 1;
        ::_exit(2);
      },
      ::testing::ExitedWithCode(42), "");
}

TEST(Probes, ConcurrentCallersGetTheirOwnAnswers) {
  MappedPages pages({Access::ReadWrite, Access::ReadOnly, Access::None});
  ASSERT_TRUE(pages.Mapped());
  unsigned char* const writable = pages.Page(0);
  constexpr int threadCount = 8;
  constexpr size_t bytesEach = 32;
  for (size_t i = 0; i < threadCount * bytesEach; ++i) writable[i] = static_cast<unsigned char>(i);

  std::atomic<int> wrongAnswers{0};
  std::latch start(threadCount);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int n = 0; n < 2000; ++n) {
        // A write probe writes, so each thread is lent bytes of its own, as
        // a host lends each call its own output buffer.
        unsigned char* mine = writable + t * bytesEach + n % bytesEach;
        bool right = ProbeWritable(mine, 1) == ResultOk;
        right &= ProbeReadable(mine, 1) == ResultOk;
        right &= ProbeReadable(pages.Page(1), 1) == ResultOk;
        right &= ProbeWritable(pages.Page(1), 1) == ResultBadArgument;
        right &= ProbeReadable(pages.Page(2), 1) == ResultBadArgument;
        right &= ProbeWritable(nullptr, 1) == ResultBadArgument;
        if (!right) wrongAnswers.fetch_add(1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrongAnswers.load(), 0);
  for (size_t i = 0; i < threadCount * bytesEach; ++i) ASSERT_EQ(writable[i], i) << "byte " << i;
}

}  // namespace
