// The probes' touch inside a hardware transaction: it may give up on any
// region, but it must never pass one that cannot be touched as asked, nor
// change a byte it touched.
#include "platform/TransactionalTouch.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MappedPages.h"

namespace {

using Access = MappedPages::Access;

TEST(TransactionalTouch, NeverPassesARegionThatCannotBeTouchedAsAsked) {
  MappedPages pages({Access::ReadWrite, Access::ReadOnly, Access::None});
  ASSERT_TRUE(pages.Mapped());
  pages.Page(0)[0] = 1;
  const platform::MemoryProbe good{pages.Page(0), true};
  struct Case {
    const char* name;
    std::vector<platform::MemoryProbe> probes;
  };
  const Case cases[] = {
      {"untouchable read", {{pages.Page(2), false}}},
      {"untouchable written", {{pages.Page(2), true}}},
      {"read-only written", {{pages.Page(1), true}}},
      {"read-only written behind good ones", {good, {pages.Page(1), false}, good, {pages.Page(1), true}}},
      {"untouchable at the end of its page", {good, {pages.Page(2) + pages.PageSize() - 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(platform::TouchedInTransaction(c.probes.data(), c.probes.size()));
  }
}

// Where transactions commit at all, touching present pages commits within a
// few tries (an interrupt may abort one), and a write leaves the bytes as
// they were.
TEST(TransactionalTouch, PassesPresentPagesAndLeavesTheirBytes) {
  MappedPages pages({Access::ReadWrite, Access::ReadOnly});
  ASSERT_TRUE(pages.Mapped());
  unsigned char* const writable = pages.Page(0);
  for (size_t i = 0; i < 64; ++i) writable[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
  const unsigned char readOnlyByte = pages.Page(1)[7];
  std::vector<platform::MemoryProbe> probes;
  for (size_t i = 0; i < 64; i += 9) probes.push_back({writable + i, i % 2 == 0});
  probes.push_back({pages.Page(1) + 7, false});

  bool passed = false;
  for (int attempt = 0; attempt < 100 && !passed; ++attempt)
    passed = platform::TouchedInTransaction(probes.data(), probes.size());
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(writable[i], static_cast<unsigned char>(0xA5 ^ (i * 37))) << i;
  EXPECT_EQ(pages.Page(1)[7], readOnlyByte);
  // A processor (or hypervisor) may offer transactions that never commit;
  // the probes then ask the kernel, which is slower but as right.
  if (!passed) GTEST_SKIP() << (platform::TransactionsAvailable() ? "transactions did not commit here"
                                                                   : "no transactions on this processor");
}

}  // namespace
