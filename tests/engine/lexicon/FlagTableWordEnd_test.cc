// The flag table's answer to a word that ends alone at a terminal value,
// known from the filling of the table: it must be what the expanded list
// says, with and without the marked analyses, for OrEntry chains, malformed
// references and the twenty-analysis cap too; and unknown without memory.
#include <gtest/gtest.h>

#include <vector>

#include "engine/lexicon/FlagTable.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"
#include "tools/lexicon-writer/ByteWriter.h"

namespace {

using EndAnswer = FlagTable::EndAnswer;

AnalysisEntry EndPlain(FlagWord high, FlagWord low = 0) { return {PackFlagWords(high, low), 0, 0}; }
AnalysisEntry EndOr(uint32_t take, uint32_t next) { return {PackOrEntry(take, next), 0, 0}; }

class FlagTableWordEnd : public FileTest {
 protected:
  // allowed: the allocations the load may make; -1 for any number.
  ResultCode Fill(const std::vector<AnalysisEntry>& entries, long allowed = -1) {
    Bytes bytes;
    PutUInt16BE(bytes, static_cast<uint32_t>(entries.size()));
    for (const AnalysisEntry& e : entries) {
      PutUInt32LE(bytes, e.code);
      PutUInt16LE(bytes, 0);
      PutUInt16LE(bytes, 0);
    }
    auto stream = OpenBytes(folder, bytes);
    if (!stream) return ResultBadArgument;
    testing_memory::AllocationLimit limit(allowed);
    return table.Load(*stream);
  }
  // What the expanded list says.
  EndAnswer Expanded(uint16_t reference, bool skipMarked) const {
    AnalysisList list;
    table.Expand(reference, list, skipMarked);
    if (list.IsFinal()) return EndAnswer::Accepted;
    return list.AnyFinal() ? EndAnswer::Refused : EndAnswer::Nothing;
  }

  FlagTable table;
};

TEST_F(FlagTableWordEnd, AnswersAsTheExpandedList) {
  const AnalysisEntry endsWord = EndPlain(CategoryN | FlagI);
  const AnalysisEntry refused = EndPlain(CategoryN | FlagI, FlagReject);
  const AnalysisEntry marked = EndPlain(CategoryV | FlagI, FlagMarked);
  const AnalysisEntry leads = EndPlain(CategoryN | FlagB);
  std::vector<AnalysisEntry> entries = {endsWord, refused, marked, leads, EndOr(0, 1), EndOr(2, 3), EndOr(3, 0),
                                        EndOr(1, 2), EndOr(9, 0), EndOr(0, 9), EndOr(3, 10)};
  // A chain of more than twenty: the cap leaves out its refusing end.
  for (uint32_t i = 0; i < 24; ++i) entries.push_back(EndOr(0, static_cast<uint32_t>(entries.size()) + 1));
  entries.push_back(refused);
  ASSERT_EQ(Fill(entries), ResultOk);
  for (uint32_t reference = 0; reference <= entries.size() + 1; ++reference) {
    for (const bool skipMarked : {false, true}) {
      SCOPED_TRACE(testing::Message() << "reference " << reference << (skipMarked ? ", marked left out" : ""));
      EXPECT_EQ(table.WordEnd(static_cast<uint16_t>(reference), skipMarked),
                Expanded(static_cast<uint16_t>(reference), skipMarked));
    }
  }
  EXPECT_EQ(table.WordEnd(0, true), EndAnswer::Accepted);
  EXPECT_EQ(table.WordEnd(1, false), EndAnswer::Refused);
  EXPECT_EQ(table.WordEnd(2, false), EndAnswer::Accepted);
  EXPECT_EQ(table.WordEnd(2, true), EndAnswer::Nothing);
  EXPECT_EQ(table.WordEnd(3, false), EndAnswer::Nothing);
  EXPECT_EQ(table.WordEnd(4, false), EndAnswer::Refused);
  EXPECT_EQ(table.WordEnd(0xFFFF, false), EndAnswer::Nothing);
  EXPECT_EQ(table.WordEnd(11, false), EndAnswer::Accepted);
}

TEST_F(FlagTableWordEnd, UnknownWithoutMemoryForTheAnswers) {
  // The entries are allocated, the answers are not.
  ASSERT_EQ(Fill({EndPlain(CategoryN | FlagI)}, 1), ResultOk);
  EXPECT_EQ(table.WordEnd(0, false), EndAnswer::Unknown);
  table.SetDefault();
  EXPECT_EQ(table.WordEnd(0, true), EndAnswer::Accepted);
}

}  // namespace
