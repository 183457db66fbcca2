// The suggester: the best list (its order, its ceiling and margin, one
// copy of each text, the flush into the output) and the step budget that
// the searches of a call share.
#include "engine/suggestions/Suggester.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/InterfaceRecords.h"
#include "engine/checking/CheckContext.h"
#include "tests/engine/CheckOutputBuffer.h"
#include "tests/engine/checking/WalkLexicons.h"
#include "tests/engine/suggestions/BestSlots.h"

namespace {

using SuggesterTest = WalkTest;

// Costs 5, 3, 5, 3, 4 come out as 3, 3, 4, 5, 5, with each tie kept in the order it was offered,
// and the ceiling is pulled down towards the cheapest slot.
TEST_F(SuggesterTest, BestListKeepsCostOrderAndOfferOrderAmongTies) {
  CheckContext context(0, carryOver);
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  const std::pair<const char16_t*, int> offers[] = {{u"a", 5}, {u"b", 3}, {u"c", 5}, {u"d", 3}, {u"e", 4}};
  for (auto [text, cost] : offers) EXPECT_EQ(suggester.OfferCandidate(text, cost), 0);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"b", 3}, {u"d", 3}, {u"e", 4}, {u"a", 5}, {u"c", 5}}));
  // 3 + 8 = 11: the lowest cost in the list plus the margin.
  EXPECT_EQ(suggester.ceiling, 3 + 8);
}

TEST_F(SuggesterTest, RepeatedTextKeepsOnlyItsLowestCost) {
  CheckContext context(0, carryOver);
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  suggester.OfferCandidate(u"x", 2);
  suggester.OfferCandidate(u"a", 5);
  suggester.OfferCandidate(u"b", 6);
  // After "x" at 2 the ceiling is 2 + 8 = 10; raising it again shows that neither repeat below
  // moves it.
  suggester.ceiling = 100;
  suggester.OfferCandidate(u"a", 5);  // equal: the first offer stays, the ceiling too
  // A dearer repeat is dropped, so "b" keeps its 6.
  suggester.OfferCandidate(u"b", 7);
  EXPECT_EQ(suggester.ceiling, 100);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"x", 2}, {u"a", 5}, {u"b", 6}}));

  suggester.OfferCandidate(u"b", 1);  // cheaper: moves up, the old copy goes
  EXPECT_EQ(Slots(suggester), (SlotList{{u"b", 1}, {u"x", 2}, {u"a", 5}}));
  // The new lowest cost sets the ceiling: 1 + 8 = 9.
  EXPECT_EQ(suggester.ceiling, 1 + 8);
}

// Per run, the margin set before the offers and the ceiling expected after nine offers of costs 1
// to 9.
struct FullList {
  int32_t margin;
  int32_t ceiling;
};

TEST_F(SuggesterTest, FullListDropsItsDearestSlot) {
  for (const FullList c : {FullList{8, 8}, FullList{20, 8}, FullList{3, 4}}) {
    SCOPED_TRACE(c.margin);
    CheckContext context(0, carryOver);
    Suggester suggester(context);
    suggester.ceiling = 100;
    suggester.margin = c.margin;
    const char16_t* texts[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"};
    // Costs 1 to 9 fill the eight slots, and the ninth, at 9, is the dearest, so it is the one
    // left out.
    for (int cost = 1; cost <= 9; ++cost) suggester.OfferCandidate(texts[cost - 1], cost);
    EXPECT_EQ(suggester.bestCount, 8);
    EXPECT_EQ(Slots(suggester).back(), (std::pair<std::u16string, int>{u"h", 8}));  // the ninth stays out
    // With margin 3 the ceiling ends at 1 + 3 = 4; with margins 8 and 20 it ends at 8, the cost of
    // the dearest slot of the full list.
    EXPECT_EQ(suggester.ceiling, c.ceiling);
  }

  CheckContext context(0, carryOver);
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  const char16_t* texts[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
  // Costs 0, 2, ..., 14 fill the list; "n" at 5 goes in between 4 and 6 and pushes "h" at 14 off
  // the end.
  for (int i = 0; i < 8; ++i) suggester.OfferCandidate(texts[i], 2 * i);
  suggester.OfferCandidate(u"n", 5);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"a", 0}, {u"b", 2}, {u"c", 4}, {u"n", 5}, {u"d", 6}, {u"e", 8},
                                      {u"f", 10}, {u"g", 12}}));
  // 0 + 8 = 8, from the cheapest slot.
  EXPECT_EQ(suggester.ceiling, 8);
  suggester.OfferCandidate(u"z", 200);  // beyond the list's cost range: still the dearest
  // The last slot still holds "g" at 12.
  EXPECT_EQ(suggester.bestCosts[7], 12);
}

TEST_F(SuggesterTest, FlushWritesTheSlotsWithinTheMargin) {
  for (const bool ratings : {true, false}) {
    SCOPED_TRACE(ratings);
    CheckContext context(0, carryOver);
    Suggester suggester(context);
    // Set after the suggester is built, so whether ratings are written is read from the context
    // only at the flush.
    context.options = ratings ? OptionRatings : 0;
    suggester.ceiling = 100;
    suggester.margin = 8;
    suggester.OfferCandidate(u"p", 4);
    suggester.OfferCandidate(u"q", 6);
    suggester.OfferCandidate(u"r", 12);
    suggester.ceiling = 100;  // let a dearer one in to be cut at the flush
    // The flush writes only slots within the margin of the cheapest: 4 + 8 = 12 takes "r" and
    // leaves "s" at 13.
    suggester.OfferCandidate(u"s", 13);
    CheckOutputBuffer out(64, 8);
    suggester.FlushBest(&out.record);

    EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"p", u"q", u"r"}));
    // Each rating is 255 less the cost: 255 - 4 = 251, 255 - 6 = 249, 255 - 12 = 243.
    const int32_t expected[] = {251, 249, 243};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out.Rating(i), ratings ? expected[i] : CheckOutputBuffer::callerRating);
    // The flush frees every text but leaves the count as it was.
    EXPECT_EQ(suggester.bestCount, 4);
    for (const char16_t* text : suggester.bestTexts) EXPECT_EQ(text, nullptr);
  }
}

TEST_F(SuggesterTest, FlushCollapsesFormsAndGoesOnWhenFull) {
  CheckContext context(0, carryOver);
  Suggester suggester(context);
  context.options = OptionRatings;
  suggester.ceiling = 100;
  suggester.margin = 8;
  suggester.OfferCandidate(u"ab-c", 3);
  suggester.OfferCandidate(u"abcdefgh", 4);
  suggester.OfferCandidate(u"abc", 5);
  suggester.OfferCandidate(u"x", 6);
  CheckOutputBuffer out(9, 8);
  suggester.FlushBest(&out.record);
  // "ab-c" at 3 and "abc" at 5 give one entry "abc"; "abcdefgh" is missing, yet "x" after it is
  // written, so the flush passes over what does not fit and reports the output full.
  EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"abc", u"x"}));
  // 255 - 3, taken from "ab-c" and not from the 5 of "abc".
  EXPECT_EQ(out.Rating(0), 252);  // the cheaper form
  EXPECT_EQ(out.record.status, StatusOutputFull);
  EXPECT_TRUE(out.GuardsIntact());

  suggester.OfferCandidate(u"y", 1);
  suggester.FlushBest(nullptr);  // nothing written, every text freed
  for (const char16_t* text : suggester.bestTexts) EXPECT_EQ(text, nullptr);
}

// The searches of a call share a budget of steps: once it is spent they
// stop, whatever is left to try.
TEST_F(SuggesterTest, SearchesStopWhenTheirBudgetIsSpent) {
  MainLexicon& lexicon = AddLexicon({{u"guolle"}, {u"guolli"}});
  SetWord(u"guoll");
  Suggester suggester(context);
  suggester.ceiling = 30;
  suggester.margin = 8;
  // Three steps are too few to reach either word: the search overspends into negative steps and
  // offers nothing, while with the full budget both words come back.
  suggester.stepsLeft = 3;
  suggester.Suggest(lexicon, context.word, context.candidate, 0);
  EXPECT_EQ(suggester.bestCount, 0);
  EXPECT_LT(suggester.stepsLeft, 0);
  suggester.stepsLeft = searchStepBudget;
  suggester.Suggest(lexicon, context.word, context.candidate, 0);
  EXPECT_EQ(suggester.bestCount, 2);
}

}  // namespace
