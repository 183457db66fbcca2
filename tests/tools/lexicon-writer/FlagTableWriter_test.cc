/*
 * Checks how FlagTableWriter lays out its table, how OrEntryCode packs an or-entry's two indexes,
 * and which entry Validate blames when a chain breaks or gives a word too many analyses.
 */
#include "tools/lexicon-writer/FlagTableWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagTableWriter, WritesCountBigEndianAndEntriesLittleEndian) {
  FlagTableWriter table;
  table.Add({0x01050000, 3, 0x1234});
  table.Add({0x03090005, 0, 0});
  // AddOr returns the index of the entry it appends, and two ordinary entries come before it, so
  // the index is 2.
  EXPECT_EQ(table.AddOr(1, 0), 2u);
  // The count is two bytes big-endian, and each entry is eight bytes: a 32-bit code, then two
  // 16-bit fields, all little-endian. The or-entry's code is OrEntryCode(1, 0) = 6 | 1 << 3 =
  // 0x0E.
  const Bytes expected = {0x00, 0x03,                                      // three entries
                          0x00, 0x00, 0x05, 0x01, 0x03, 0x00, 0x34, 0x12,  // WI, 3, 0x1234
                          0x05, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00,  // NeIB/W
                          0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}; // take 1, next 0
  EXPECT_EQ(table.Write(), expected);
  EXPECT_EQ(FlagTableWriter().Write(), (Bytes{0x00, 0x00}));
}

TEST(FlagTableWriter, OrEntryCodeHoldsBothIndexesInFourteenBits) {
  EXPECT_EQ(OrEntryCode(0, 0), 6u);
  const uint32_t code = OrEntryCode(0x3FFF, 0x2AAA);
  EXPECT_TRUE(IsOrEntry(code));
  EXPECT_EQ(OrEntryTake(code), 0x3FFFu);
  EXPECT_EQ(OrEntryNext(code), 0x2AAAu);
  // The tag 6 fills the low three bits, take sits at bit 3 and next at bit 17, so 0x4000 no longer
  // fits in either field.
  EXPECT_EQ(code, 6u | 0x3FFFu << 3 | 0x2AAAu << 17);
  EXPECT_THROW(OrEntryCode(0x4000, 0), LexiconInputError);
  EXPECT_THROW(OrEntryCode(0, 0x4000), LexiconInputError);
}

// The entry that Validate blames, or -1 when it passes.
int64_t BlamedEntry(const FlagTableWriter& table) {
  try {
    table.Validate();
    return -1;
  } catch (const FlagTableError& e) {
    return e.entry;
  }
}

TEST(FlagTableWriter, ValidatesOrEntryChains) {
  // 5 -> take 1, then 6 -> take 2, then 7: fine.
  FlagTableWriter chain;
  for (int i = 0; i < 5; ++i) chain.Add({0x01050000, 0, 0});
  chain.AddOr(1, 6);
  chain.AddOr(2, 7);
  chain.Add({0x01050000, 0, 0});
  EXPECT_EQ(BlamedEntry(chain), -1);

  FlagTableWriter loop;
  loop.Add({0x01050000, 0, 0});
  loop.AddOr(0, 2);
  loop.AddOr(0, 1);
  // Entries 1 and 2 point at each other, so the chain never reaches an ordinary entry.
  EXPECT_EQ(BlamedEntry(loop), 1);

  FlagTableWriter outside;
  outside.Add({0x01050000, 0, 0});
  outside.AddOr(0, 5);
  EXPECT_EQ(BlamedEntry(outside), 1);

  FlagTableWriter takesLink;
  takesLink.Add({0x01050000, 0, 0});
  takesLink.AddOr(0, 0);
  takesLink.AddOr(1, 0);
  // Entry 2 takes entry 1, which is itself an or-entry, and Write refuses the table as well.
  EXPECT_EQ(BlamedEntry(takesLink), 2);
  EXPECT_THROW(takesLink.Write(), FlagTableError);
}

TEST(FlagTableWriter, AWordTakesAtMostTwentyAnalyses) {
  // Entry 0 ordinary; entry k (k >= 1) takes 0 and continues with k - 1,
  // so entry k gives k + 1 analyses.
  FlagTableWriter table;
  table.Add({0x01050000, 0, 0});
  // Entry 3, for one, takes 0 and goes on to 2, 1 and 0, giving four analyses.
  for (uint32_t k = 1; k < maxAnalysesPerWord; ++k) table.AddOr(0, k - 1);
  EXPECT_EQ(BlamedEntry(table), -1);
  // Entry maxAnalysesPerWord would give one analysis more than the limit.
  table.AddOr(0, maxAnalysesPerWord - 1);
  EXPECT_EQ(BlamedEntry(table), static_cast<int64_t>(maxAnalysesPerWord));
}

}  // namespace
