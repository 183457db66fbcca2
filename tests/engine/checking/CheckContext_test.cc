// The check context as built, and what a user list's verification leaves
// in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/SpellEngine.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/VerifyResults.h"
#include "engine/lexicon/CostTable.h"
#include "engine/suggestions/Suggester.h"
#include "engine/userlists/UserList.h"

namespace {

class CheckContextTest : public testing::Test {
 protected:
  void TearDown() override { PublishCostTable(costDefaults); }
  SpellEngine engine;
};

TEST_F(CheckContextTest, StartsEmptyWithTheCallsOwnCosts) {
  CostValues raised = costDefaults;
  raised[0] = 5;
  raised[11] = 40;
  PublishCostTable(raised);
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  PublishCostTable(costDefaults);  // a later load does not reach a running call
  const Suggester suggester(context);

  EXPECT_EQ(context.costs, raised);
  EXPECT_EQ(suggester.margin, 5);
  EXPECT_EQ(context.options, engine.OptionWord());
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

// The longest word the tokeniser cuts fits the word buffer, and its
// re-verification copy as well.
TEST_F(CheckContextTest, WordBufferHoldsTheLongestTokenisedWord) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  const std::u16string longest(wordBufferUnits - 1, u'a');
  std::copy(longest.begin(), longest.end(), context.word);
  context.word[longest.size()] = 0;
  UserList list(ListKindWords, false);
  ASSERT_EQ(list.AddEntry(u"aa"), ResultOk);
  context.callList[context.callListCount++] = &list;
  EXPECT_EQ(engine.ReverifyWhole(context, context.word), VerifyNotFound);
  EXPECT_EQ(context.wholeWord, context.word);
}

TEST_F(CheckContextTest, UserListVerifyLeavesItsEntryAndAnalysis) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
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

// ReverifyWhole's verdicts over the kinds of list.
TEST_F(CheckContextTest, ReverifyWholeTakesTheListKinds) {
  struct Case {
    uint32_t kind;
    std::u16string entry;
    int32_t expected;
  };
  const Case cases[] = {
      {ListKindWords, u"ab--c", VerifyAccepted},
      {ListKindExclusion, u"ab--c", VerifyExcluded},
      {ListKindReplaceFinal, u"ab--c x", VerifyReplaceFinal},
      {ListKindReplaceOffer, u"ab--c\tx", VerifyReplaceOffer},
      {ListKindWords, u"abc", VerifyNotFound},  // the real hyphen stays
  };
  for (const Case& c : cases) {
    CheckContext context(engine.OptionWord(), engine.CarryOverState());
    UserList list(c.kind, false);
    ASSERT_EQ(list.AddEntry(c.entry.c_str()), ResultOk);
    context.callList[context.callListCount++] = &list;
    EXPECT_EQ(engine.ReverifyWhole(context, u"a-b--c\1-"), c.expected) << c.kind;
  }
}

}  // namespace
