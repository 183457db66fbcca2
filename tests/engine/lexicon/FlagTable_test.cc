// The flag table: reserving and the default analysis, its binary form with
// the counts a file cannot hold, and the expansion of OrEntry chains,
// malformed ones included.
#include "engine/lexicon/FlagTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/AllocationLimit.h"
#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"
#include "tools/lexicon-writer/ByteWriter.h"

namespace {

constexpr uint32_t WI = PackFlagWords(CategoryW | FlagI, 0);

AnalysisEntry Plain(FlagWord high, FlagWord low = 0, int32_t a = 0, int32_t b = 0) {
  return {PackFlagWords(high, low), a, b};
}
// An OrEntry names the entry to take and the entry the chain goes on to.
AnalysisEntry Or(uint32_t take, uint32_t next) { return {PackOrEntry(take, next), 0, 0}; }

// The binary form is a big-endian 16-bit count, then 8 bytes for each entry: a little-endian
// 32-bit code and two little-endian 16-bit penalties. Two entries make 2+16=18 bytes.
Bytes TableBytes(const std::vector<AnalysisEntry>& entries) {
  Bytes out;
  PutUInt16BE(out, static_cast<uint32_t>(entries.size()));
  for (const AnalysisEntry& e : entries) {
    PutUInt32LE(out, e.code);
    PutUInt16LE(out, static_cast<uint32_t>(e.penaltyA));
    PutUInt16LE(out, static_cast<uint32_t>(e.penaltyB));
  }
  return out;
}

std::vector<AnalysisEntry> Listed(const AnalysisList& list) {
  return {list.listEntries, list.listEntries + list.listCount};
}

class FlagTableTest : public FileTest {
 protected:
  // ResultBadArgument here means the byte file could not be opened. It keeps that case apart from
  // the codes table.Load returns.
  ResultCode Load(const Bytes& bytes) {
    auto stream = OpenBytes(folder, bytes);
    if (!stream) return ResultBadArgument;
    return table.Load(*stream);
  }
  void Fill(const std::vector<AnalysisEntry>& entries) { ASSERT_EQ(Load(TableBytes(entries)), ResultOk); }

  std::vector<AnalysisEntry> Expanded(uint16_t reference, bool skipMarked = false) {
    AnalysisList list;
    // Expand's return value must equal the number of entries it put in the list.
    EXPECT_EQ(table.Expand(reference, list, skipMarked), list.listCount);
    return Listed(list);
  }

  FlagTable table;
};

TEST_F(FlagTableTest, ReserveAndTheDefaultAnalysis) {
  table.SetDefault();  // nothing reserved: nothing happens
  EXPECT_EQ(table.Count(), 0);
  // Reserving zero or a negative count fails. Reserve(1) succeeds but the count stays 0 until
  // SetDefault fills entry 0.
  EXPECT_FALSE(table.Reserve(0));
  EXPECT_FALSE(table.Reserve(-1));
  ASSERT_TRUE(table.Reserve(1));
  EXPECT_EQ(table.Count(), 0);
  table.SetDefault();
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Entry(0), (AnalysisEntry{0x01050000, 0, 0}));
  EXPECT_EQ(table.Entry(0).High(), CategoryW | FlagI);
  EXPECT_FALSE(table.Reserve(0));  // emptied either way
  EXPECT_EQ(table.Count(), 0);
  ASSERT_TRUE(table.Reserve(3));
  table.SetDefault();
  table.Free();
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(FlagTableTest, ReadsTheBinaryForm) {
  EXPECT_EQ(Load({0x00, 0x00}), ResultOk);
  EXPECT_EQ(table.Count(), 0);

  // Code little-endian, penalties little-endian and unsigned.
  const Bytes bytes = {0x00, 0x02, 0x78, 0x56, 0x34, 0x12, 0x03, 0x00, 0x04, 0x00,
                       0x00, 0x00, 0x05, 0x01, 0xFF, 0xFF, 0x00, 0x80};
  ASSERT_EQ(Load(bytes), ResultOk);
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Entry(0), (AnalysisEntry{0x12345678, 3, 4}));
  EXPECT_EQ(table.Entry(1), (AnalysisEntry{WI, 65535, 32768}));
}

TEST_F(FlagTableTest, CountsTheFileCannotHoldAreBadFiles) {
  const Bytes whole = TableBytes({Plain(CategoryN | FlagI), Plain(CategoryV | FlagI, 0, 1, 2)});
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    // Reloading the whole table before each short load shows that a failed load also empties a
    // table that was full. Every prefix from 0 to 17 bytes fails.
    ASSERT_EQ(Load(whole), ResultOk);
    EXPECT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size))), ResultBadLexiconFile);
    EXPECT_EQ(table.Count(), 0);
  }
  // A count of 65535 with only two bytes after it is a bad file, not a large allocation.
  EXPECT_EQ(Load({0xFF, 0xFF, 0x01, 0x02}), ResultBadLexiconFile);
}

TEST_F(FlagTableTest, OutOfMemoryForTheEntries) {
  auto stream = OpenBytes(folder, TableBytes({Plain(CategoryN)}));
  ASSERT_NE(stream, nullptr);
  ResultCode result;
  {
    testing_memory::AllocationLimit limit(0);
    result = table.Load(*stream);
  }
  EXPECT_EQ(result, ResultOutOfMemory);
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(FlagTableTest, ExpandsOrEntryChainsInOrder) {
  std::vector<AnalysisEntry> entries(8, Plain(CategoryN | FlagI));
  entries[1] = Plain(CategoryN | FlagI, 0, 1, 0);
  entries[2] = Plain(CategoryV | FlagI, 0, 2, 0);
  entries[3] = Or(4, 4);  // taken as it is, not expanded
  entries[5] = Or(1, 6);
  entries[6] = Or(2, 7);
  entries[7] = Plain(CategoryJ | FlagI, 0, 7, 0);
  Fill(entries);
  // 5 takes 1 and goes on to 6, which takes 2 and goes on to 7. Entry 7 is ordinary, so it is
  // added and ends the chain: 1, 2, 7.
  EXPECT_EQ(Expanded(5), (std::vector{entries[1], entries[2], entries[7]}));
  EXPECT_EQ(Expanded(7), (std::vector{entries[7]}));
  EXPECT_EQ(Expanded(0), (std::vector{entries[0]}));

  std::vector<AnalysisEntry> withOr = entries;
  withOr[5] = Or(3, 7);
  Fill(withOr);
  // Taking entry 3, itself an OrEntry, adds it as it is instead of following it.
  EXPECT_EQ(Expanded(5), (std::vector{withOr[3], withOr[7]}));
}

TEST_F(FlagTableTest, SkipMarkedLeavesOutTheAnalysesMarkedAsWritten) {
  std::vector<AnalysisEntry> entries = {Plain(CategoryN | FlagI, FlagMarked), Plain(CategoryV | FlagI),
                                        Or(0, 3), Or(1, 0)};
  Fill(entries);
  // The marked entry is left out even when the reference names it directly, leaving the list
  // empty.
  EXPECT_TRUE(Expanded(0, true).empty());
  EXPECT_EQ(Expanded(0, false), (std::vector{entries[0]}));
  // Within a chain: 2 takes the marked 0 and goes on to 3, which takes 1
  // and ends at the marked 0.
  EXPECT_EQ(Expanded(2, true), (std::vector{entries[1]}));
  EXPECT_EQ(Expanded(2, false), (std::vector{entries[0], entries[1], entries[0]}));
}

TEST_F(FlagTableTest, MalformedReferencesEndTheExpansionWithWhatWasGathered) {
  const AnalysisEntry n = Plain(CategoryN | FlagI);
  const AnalysisEntry v = Plain(CategoryV | FlagI);
  struct Case {
    const char* name;
    std::vector<AnalysisEntry> entries;
    uint16_t reference;
    std::vector<AnalysisEntry> expected;
  };
  const Case cases[] = {
      {"a reference beyond the table", {n, v}, 2, {}},
      {"the largest reference", {n, v}, 0xFFFF, {}},
      {"a reference into an empty table", {}, 0, {}},
      {"an OrEntry that takes from beyond the table", {n, Or(9, 0)}, 1, {}},
      {"an OrEntry that goes on beyond the table", {n, Or(0, 9)}, 1, {n}},
      // A loop runs no more steps than the table has entries.
      {"a chain that loops back to itself", {n, Or(0, 1)}, 1, {n, n}},
      {"a two-entry loop", {n, v, Or(0, 3), Or(1, 2)}, 2, {n, v, n, v}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.entries);
    EXPECT_EQ(Expanded(c.reference), c.expected);
  }
}

TEST_F(FlagTableTest, ExpansionStopsAtTwentyAnalyses) {
  // 0 to 24 each take entry 25 and go on to the next; 25 is ordinary.
  std::vector<AnalysisEntry> entries;
  for (uint32_t i = 0; i < 25; ++i) entries.push_back(Or(25, i + 1));
  entries.push_back(Plain(CategoryN | FlagI));
  Fill(entries);
  // From 0 there are twenty-five takes before entry 25, but the list stops at twenty. From 10 the
  // count is 15 takes plus entry 25, so 16.
  EXPECT_EQ(Expanded(0).size(), 20u);
  EXPECT_EQ(Expanded(10).size(), 16u);  // 10 to 24 take one each, then 25
}

}  // namespace
