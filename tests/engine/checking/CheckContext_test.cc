// The check context as built, what a user list's verification leaves in
// it, and the output list of a check command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InterfaceRecords.h"
#include "engine/text/CarryOver.h"
#include "engine/checking/CheckContext.h"
#include "engine/lexicon/CostTable.h"
#include "engine/suggestions/Suggester.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/CheckOutputBuffer.h"

namespace {

class CheckContextTest : public testing::Test {
 protected:
  void TearDown() override { PublishCostTable(costDefaults); }
  CarryOver carryOver;
};

TEST_F(CheckContextTest, StartsEmptyWithTheCallsOwnCosts) {
  CostValues raised = costDefaults;
  raised[0] = 5;
  raised[11] = 40;
  PublishCostTable(raised);
  CheckContext context(0, carryOver);
  PublishCostTable(costDefaults);  // a later load does not reach a running call
  const Suggester suggester(context);

  EXPECT_EQ(context.costs, raised);
  EXPECT_EQ(suggester.margin, 5);
  EXPECT_EQ(context.options, 0u);
  EXPECT_EQ(context.callListCount, 0);
  EXPECT_EQ(context.partLimit, 5);
  EXPECT_EQ(context.partCount, 0);
  EXPECT_EQ(context.admitMarked, 0u);
  EXPECT_EQ(context.compoundAbort, 0u);
  EXPECT_EQ(context.analyses.listCount, 0);
  EXPECT_EQ(context.analyses.weightA, 1);
  EXPECT_EQ(context.partAnalyses.weightB, 1);
  EXPECT_EQ(context.wholeWord, context.word);
  EXPECT_EQ(context.word[-1], 0);  // a look one unit back
  EXPECT_EQ(context.candidate[-1], 0);
  EXPECT_EQ(suggester.bestCount, 0);
  for (char16_t* text : suggester.bestTexts) EXPECT_EQ(text, nullptr);
  EXPECT_EQ(context.formEnd, nullptr);
}

TEST_F(CheckContextTest, UserListVerifyLeavesItsEntryAndAnalysis) {
  CheckContext context(0, carryOver);
  UserList list(ListKindReplaceFinal, false);
  ASSERT_EQ(list.AddEntry(u"bb x"), ResultOk);
  ASSERT_EQ(list.AddEntry(u"dd y"), ResultOk);
  context.analyses.listEntries[0] = {0x00000105, 7, 8};

  EXPECT_EQ(list.Verify(u"d-d", context.matchedEntry, context.analyses), 1u);  // hyphenation points do not count
  EXPECT_EQ(context.matchedEntry, 1);
  EXPECT_EQ(context.analyses.listCount, 1);
  EXPECT_EQ(context.analyses.listEntries[0].code, 0x01000105u);  // only bit 24 is written
  EXPECT_EQ(context.analyses.listEntries[0].penaltyA, 7);

  context.analyses.listCount = 0;
  EXPECT_EQ(list.Verify(u"cc", context.matchedEntry, context.analyses), 0u);
  EXPECT_EQ(context.matchedEntry, 1);  // where it would go
  EXPECT_EQ(context.analyses.listCount, 0);
  EXPECT_EQ(list.Verify(u"Bb", context.matchedEntry, context.analyses), 0u);  // case is exact
}

class CheckContextOutputTest : public testing::Test {
 protected:
  CarryOver carryOver;
};

struct Conversion {
  const char16_t* text;
  int32_t rating;
  const char16_t* written;
};

TEST_F(CheckContextOutputTest, ConvertsHyphensAndJunctionsByKind) {
  const Conversion cases[] = {
      {u"ab-c", 200, u"abc"},            // a hyphenation point disappears
      {u"ab--c", 200, u"ab-c"},          // a real hyphen stays
      {u"abc\x01-def", 200, u"abcdef"},  // a junction vanishes
      {u"ab-", 200, u"ab"},              // a final '-' ends the copy
      {u"\x01" u"ab", 0, u"ab"},
      {u"ab-c", -1, u"ab\u00ADc"},
      {u"ab--c", -1, u"ab-c"},
      {u"abc\x01-def", -1, u"abc\u00ADdef"},
      {u"ab--c-d", -7, u"ab-c\u00ADd"},  // any rating below -1 counts as -1
      {u"a,b.c'd\u00ADe", -1, u"a,b.c'd\u00ADe"},  // units on either side of the hyphen stay
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(&c - cases);
    CheckContext context(0, carryOver);
    context.options = OptionRatings;
    CheckOutputBuffer out(32, 4);
    EXPECT_EQ(context.AppendSuggestion(c.text, c.rating, &out.record), 0u);
    ASSERT_EQ(out.record.entryCount, 1u);
    EXPECT_EQ(out.EntryTexts()[0], c.written);
    EXPECT_EQ(out.Rating(0), std::max(c.rating, -1));
  }
}

// The list stays one well-formed list: each string goes where the end mark
// stood, and bufferUsed points at the end mark until the command counts it.
TEST_F(CheckContextOutputTest, EachStringOverwritesTheEndMark) {
  CheckContext context(0, carryOver);
  CheckOutputBuffer out(32, 4);
  out.record.status = 1;
  EXPECT_EQ(context.AppendSuggestion(u"ab", -1, &out.record), 0u);
  EXPECT_EQ(out.record.bufferUsed, 3u);
  EXPECT_EQ(out.record.buffer[3], 0);
  EXPECT_EQ(context.AppendSuggestion(u"cde", -1, &out.record), 0u);
  EXPECT_EQ(out.record.bufferUsed, 7u);
  EXPECT_EQ(out.record.buffer[7], 0);
  EXPECT_EQ(out.record.entries[1].text, out.record.buffer + 3);

  EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"ab", u"cde"}));
  EXPECT_EQ(out.EntryTexts(), out.List());
  EXPECT_EQ(out.record.entries[1].errorStart, 3u);
  EXPECT_EQ(out.record.entries[1].errorLength, 4u);
  EXPECT_EQ(out.record.status, 1u);  // a fitting string leaves the status alone
  EXPECT_TRUE(out.GuardsIntact());
}

struct Room {
  uint32_t bufferCapacity;
  uint32_t entryCapacity;
  const char16_t* text;
  bool fits;
  uint32_t used;  // with the end mark counted
};

// The string, its terminator and the end mark must fit, counted on the text
// before conversion.
TEST_F(CheckContextOutputTest, RoomTestCountsTheEndMark) {
  const Room cases[] = {
      {5, 1, u"abc", true, 5},   // exact fit once the end mark is counted
      {4, 1, u"abc", false, 0},  // one unit short
      {6, 1, u"ab-c", true, 5},  // the unconverted length counts
      {5, 1, u"ab-c", false, 0},
      {5, 0, u"abc", false, 0},  // no entry slot
  };
  for (const Room& c : cases) {
    SCOPED_TRACE(&c - cases);
    CheckContext context(0, carryOver);
    CheckOutputBuffer out(c.bufferCapacity, c.entryCapacity);
    EXPECT_EQ(context.AppendSuggestion(c.text, 0, &out.record), c.fits ? 0u : StatusOutputFull);
    EXPECT_EQ(out.record.status, c.fits ? 0u : StatusOutputFull);
    EXPECT_EQ(out.record.entryCount, c.fits ? 1u : 0u);
    EXPECT_EQ(out.record.buffer[out.record.bufferUsed], 0);
    EXPECT_EQ(out.record.bufferUsed + 1, c.fits ? c.used : 1u);
    EXPECT_TRUE(out.GuardsIntact());
  }
}

// A verify run may meet replacements after the output filled up; the list
// and its counters stay within the caller's capacities whatever comes.
TEST_F(CheckContextOutputTest, FullOutputStaysWithinItsCapacities) {
  CheckContext context(0, carryOver);
  CheckOutputBuffer out(10, 3);
  EXPECT_EQ(context.AppendSuggestion(u"abc", -1, &out.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"de", -1, &out.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"fgh", -1, &out.record), StatusOutputFull);
  EXPECT_EQ(context.AppendSuggestion(u"fgh", -1, &out.record), StatusOutputFull);
  EXPECT_EQ(out.record.bufferUsed, 7u);
  EXPECT_EQ(context.AppendSuggestion(u"i", -1, &out.record), 0u);  // a shorter one still fits
  EXPECT_EQ(out.record.bufferUsed, 10u - 1);
  EXPECT_EQ(context.AppendSuggestion(u"", -1, &out.record), StatusOutputFull);
  EXPECT_EQ(out.record.status, StatusOutputFull);

  out.record.bufferUsed += 1;  // the command counts the end mark once
  EXPECT_EQ(out.record.bufferUsed, out.record.bufferCapacity);
  EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"abc", u"de", u"i"}));
  EXPECT_EQ(out.EntryTexts(), out.List());
  EXPECT_TRUE(out.GuardsIntact());

  CheckOutputBuffer entries(64, 2);
  EXPECT_EQ(context.AppendSuggestion(u"a", -1, &entries.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"b", -1, &entries.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"c", -1, &entries.record), StatusOutputFull);
  EXPECT_EQ(entries.record.entryCount, 2u);
  EXPECT_EQ(entries.List(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_TRUE(entries.GuardsIntact());
}

TEST_F(CheckContextOutputTest, RepeatedOrEmptyStringsAreDropped) {
  CheckContext context(0, carryOver);
  CheckOutputBuffer out(32, 8);
  EXPECT_EQ(context.AppendSuggestion(u"abc", 250, &out.record), 0u);
  const uint32_t used = out.record.bufferUsed;
  EXPECT_EQ(context.AppendSuggestion(u"ab-c", 249, &out.record), 0u);  // the same word once converted
  EXPECT_EQ(context.AppendSuggestion(u"abc", -1, &out.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"-", 248, &out.record), 0u);  // nothing left to write
  EXPECT_EQ(context.AppendSuggestion(u"", -1, &out.record), 0u);
  EXPECT_EQ(out.record.bufferUsed, used);
  EXPECT_EQ(out.record.buffer[used], 0);
  EXPECT_EQ(out.record.status, 0u);
  EXPECT_EQ(context.AppendSuggestion(u"ab--c", 247, &out.record), 0u);
  EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"abc", u"ab-c"}));
  EXPECT_EQ(out.EntryTexts(), out.List());

  EXPECT_EQ(context.AppendSuggestion(u"x", 0, nullptr), StatusOutputFull);
}

TEST_F(CheckContextOutputTest, IsListedLooksOnlyAtWrittenEntries) {
  CheckContext context(0, carryOver);
  CheckOutputBuffer out(32, 4);
  ASSERT_EQ(context.AppendSuggestion(u"abc", 0, &out.record), 0u);
  ASSERT_EQ(context.AppendSuggestion(u"de", 0, &out.record), 0u);
  EXPECT_TRUE(CheckContext::IsListed(u"de", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"ab", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"abcd", &out.record));
  out.record.entryCount = 1;
  EXPECT_FALSE(CheckContext::IsListed(u"de", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"abc", nullptr));
}

}  // namespace
