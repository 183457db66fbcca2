// SpellerSetOptions, SpellerGetOptions and SpellerDebugCommand.
#include <gtest/gtest.h>

#include "tests/support/MappedPages.h"
#include "tests/exports/Session.h"

namespace {

using OptionsTest = SessionTest;

// GetOptions writes through its pointer only on success, so the sentinel left in value shows when
// a call returns ResultOk without writing anything.
uint32_t Read(int32_t session, uint32_t option) {
  uint32_t value = 0xDEADBEEF;
  EXPECT_EQ(Speller().GetOptions(session, option, &value), ResultOk);
  return value;
}

TEST_F(OptionsTest, DefaultsAndSupportedMask) {
  // Option 0 is the option word and starts at 0. Option 1 reports the supported mask, and option 2
  // starts at 213.
  EXPECT_EQ(Read(session, 0), 0u);
  EXPECT_EQ(Read(session, 1), 0x6044Fu);
  EXPECT_EQ(Read(session, 2), 213u);
}

TEST_F(OptionsTest, OptionWordKeepsTheSupportedBitsOfAnAcceptedValue) {
  struct Case {
    uint32_t value;
    uint32_t result;
    uint32_t readBack;
  };
  // Only some unsupported bits refuse a value. 0x10000 is not in the mask 0x6044F, yet it is
  // accepted and dropped, so 0x7044F reads back as 0x6044F. 0x80 and 0x80000 refuse the whole
  // value. A refused value leaves the word as it was, which is why 0x42 survives the next three
  // rows.
  const Case cases[] = {
      {0x6044F, ResultOk, 0x6044F}, {0x10000, ResultOk, 0},        {0x7044F, ResultOk, 0x6044F},
      {0x42, ResultOk, 0x42},       {0x80, ResultUnsupported, 0x42}, {0x80000, ResultUnsupported, 0x42},
      {0xFFFFFFFF, ResultUnsupported, 0x42}, {0, ResultOk, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Speller().SetOptions(session, 0, c.value), c.result) << std::hex << c.value;
    EXPECT_EQ(Read(session, 0), c.readBack) << std::hex << c.value;
  }
}

TEST_F(OptionsTest, ThresholdTakesAnyValueAndOtherIdsAreUnsupported) {
  EXPECT_EQ(Speller().SetOptions(session, 2, 0xFFFFFFFF), ResultOk);
  EXPECT_EQ(Read(session, 2), 0xFFFFFFFFu);
  // Option 1 can only be read; setting it, like setting the unknown option 3, gives
  // ResultUnsupported.
  EXPECT_EQ(Speller().SetOptions(session, 1, 5), ResultUnsupported);
  EXPECT_EQ(Speller().SetOptions(session, 3, 5), ResultUnsupported);

  uint32_t untouched = 99;
  EXPECT_EQ(Speller().GetOptions(session, 3, &untouched), ResultUnsupported);
  EXPECT_EQ(untouched, 99u);
}

TEST_F(OptionsTest, GetOptionsProbesItsOutputBeforeTheOptionId) {
  // The null output is refused even for the unknown option 9, which shows the pointer is probed
  // first. A page that cannot be written is refused the same way.
  EXPECT_EQ(Speller().GetOptions(session, 0, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().GetOptions(session, 9, nullptr), ResultBadArgument);
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Speller().GetOptions(session, 0, readOnly.As<uint32_t>()), ResultBadArgument);
}

TEST_F(OptionsTest, OptionsBelongToTheirSession) {
  const int32_t other = OpenSession();
  EXPECT_EQ(Speller().SetOptions(session, 0, 0x2), ResultOk);
  EXPECT_EQ(Read(other, 0), 0u);
  EXPECT_EQ(Speller().Terminate(other, 0), ResultOk);
}

TEST_F(OptionsTest, DebugCommandDoesNothingAndSucceeds) {
  EXPECT_EQ(Speller().DebugCommand(session, 0), ResultOk);
  EXPECT_EQ(Speller().DebugCommand(session, 0xFFFFFFFF), ResultOk);
  EXPECT_EQ(Read(session, 0), 0u);
}

TEST(OptionsFrame, HandleZeroComesBeforeEveryArgumentAndOtherInvalidHandlesAfter) {
  // Handle 0 wins over the bad option 99 and the null pointer. The handles 12345 and -3 are given
  // valid arguments, so the handle check is what they reach.
  EXPECT_EQ(Speller().SetOptions(0, 99, 0xFFFFFFFF), ResultBadHandle);
  EXPECT_EQ(Speller().GetOptions(0, 0, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().DebugCommand(0, 0), ResultBadHandle);
  uint32_t value = 0;
  EXPECT_EQ(Speller().GetOptions(12345, 0, &value), ResultBadHandle);
  EXPECT_EQ(Speller().DebugCommand(-3, 0), ResultBadHandle);
}

}  // namespace
