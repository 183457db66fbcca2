// The output list of a check command and the best list of candidates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"
#include "engine/checking/CheckContext.h"
#include "engine/suggestions/Suggester.h"

namespace {

constexpr char16_t guardUnit = 0xEEEE;
constexpr int32_t callerRating = 77;

// A caller's output record with guard units and a guard entry behind the
// stated capacities, set up as the check driver leaves it before a command.
class Output {
 public:
  Output(uint32_t bufferCapacity, uint32_t entryCapacity)
      : units(bufferCapacity + 8, guardUnit), slots(entryCapacity + 1, SuggestionEntry{nullptr, 0, 0, callerRating}) {
    record.buffer = units.data();
    record.entries = slots.data();
    record.entryCapacity = entryCapacity;
    record.bufferCapacity = bufferCapacity;
    record.errorStart = 3;
    record.errorLength = 4;
    units[0] = units[1] = 0;
  }

  // The strings of the list as a host reads them: up to the first empty one.
  std::vector<std::u16string> List() const {
    std::vector<std::u16string> strings;
    for (const char16_t* p = units.data(); *p != 0; p += strings.back().size() + 1) strings.emplace_back(p);
    return strings;
  }
  std::vector<std::u16string> EntryTexts() const {
    std::vector<std::u16string> texts;
    for (uint32_t i = 0; i < record.entryCount; ++i) texts.emplace_back(slots[i].text);
    return texts;
  }
  bool GuardsIntact() const {
    for (size_t i = record.bufferCapacity; i < units.size(); ++i)
      if (units[i] != guardUnit) return false;
    return slots[record.entryCapacity].text == nullptr && slots[record.entryCapacity].rating == callerRating;
  }
  int32_t Rating(size_t i) const { return slots[i].rating; }

  CheckOutput record{};

 private:
  std::vector<char16_t> units;
  std::vector<SuggestionEntry> slots;
};

class CheckContextOutputTest : public testing::Test {
 protected:
  SpellEngine engine;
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
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(&c - cases);
    CheckContext context(engine.OptionWord(), engine.CarryOverState());
    context.options = OptionRatings;
    Output out(32, 4);
    EXPECT_EQ(context.AppendSuggestion(c.text, c.rating, &out.record), 0u);
    ASSERT_EQ(out.record.entryCount, 1u);
    EXPECT_EQ(out.EntryTexts()[0], c.written);
    EXPECT_EQ(out.Rating(0), std::max(c.rating, -1));
  }
}

// The list stays one well-formed list: each string goes where the end mark
// stood, and bufferUsed points at the end mark until the command counts it.
TEST_F(CheckContextOutputTest, EachStringOverwritesTheEndMark) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Output out(32, 4);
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
    CheckContext context(engine.OptionWord(), engine.CarryOverState());
    Output out(c.bufferCapacity, c.entryCapacity);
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
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Output out(10, 3);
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

  Output entries(64, 2);
  EXPECT_EQ(context.AppendSuggestion(u"a", -1, &entries.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"b", -1, &entries.record), 0u);
  EXPECT_EQ(context.AppendSuggestion(u"c", -1, &entries.record), StatusOutputFull);
  EXPECT_EQ(entries.record.entryCount, 2u);
  EXPECT_EQ(entries.List(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_TRUE(entries.GuardsIntact());
}

TEST_F(CheckContextOutputTest, RepeatedOrEmptyStringsAreDropped) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Output out(32, 8);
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
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Output out(32, 4);
  ASSERT_EQ(context.AppendSuggestion(u"abc", 0, &out.record), 0u);
  ASSERT_EQ(context.AppendSuggestion(u"de", 0, &out.record), 0u);
  EXPECT_TRUE(CheckContext::IsListed(u"de", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"ab", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"abcd", &out.record));
  out.record.entryCount = 1;
  EXPECT_FALSE(CheckContext::IsListed(u"de", &out.record));
  EXPECT_FALSE(CheckContext::IsListed(u"abc", nullptr));
}

// The best list as (text, cost) pairs in slot order.
std::vector<std::pair<std::u16string, int>> Slots(const Suggester& suggester) {
  std::vector<std::pair<std::u16string, int>> slots;
  for (int32_t i = 0; i < suggester.bestCount; ++i)
    slots.emplace_back(suggester.bestTexts[i] != nullptr ? suggester.bestTexts[i] : u"", suggester.bestCosts[i]);
  return slots;
}
using SlotList = std::vector<std::pair<std::u16string, int>>;

TEST_F(CheckContextOutputTest, BestListKeepsCostOrderAndOfferOrderAmongTies) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  const std::pair<const char16_t*, int> offers[] = {{u"a", 5}, {u"b", 3}, {u"c", 5}, {u"d", 3}, {u"e", 4}};
  for (auto [text, cost] : offers) EXPECT_EQ(suggester.OfferCandidate(text, cost), 0);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"b", 3}, {u"d", 3}, {u"e", 4}, {u"a", 5}, {u"c", 5}}));
  EXPECT_EQ(suggester.ceiling, 3 + 8);
}

TEST_F(CheckContextOutputTest, RepeatedTextKeepsOnlyItsLowestCost) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  suggester.OfferCandidate(u"x", 2);
  suggester.OfferCandidate(u"a", 5);
  suggester.OfferCandidate(u"b", 6);
  suggester.ceiling = 100;
  suggester.OfferCandidate(u"a", 5);  // equal: the first offer stays, the ceiling too
  suggester.OfferCandidate(u"b", 7);
  EXPECT_EQ(suggester.ceiling, 100);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"x", 2}, {u"a", 5}, {u"b", 6}}));

  suggester.OfferCandidate(u"b", 1);  // cheaper: moves up, the old copy goes
  EXPECT_EQ(Slots(suggester), (SlotList{{u"b", 1}, {u"x", 2}, {u"a", 5}}));
  EXPECT_EQ(suggester.ceiling, 1 + 8);
}

struct FullList {
  int32_t margin;
  int32_t ceiling;
};

TEST_F(CheckContextOutputTest, FullListDropsItsDearestSlot) {
  for (const FullList c : {FullList{8, 8}, FullList{20, 8}, FullList{3, 4}}) {
    SCOPED_TRACE(c.margin);
    CheckContext context(engine.OptionWord(), engine.CarryOverState());
    Suggester suggester(context);
    suggester.ceiling = 100;
    suggester.margin = c.margin;
    const char16_t* texts[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"};
    for (int cost = 1; cost <= 9; ++cost) suggester.OfferCandidate(texts[cost - 1], cost);
    EXPECT_EQ(suggester.bestCount, 8);
    EXPECT_EQ(Slots(suggester).back(), (std::pair<std::u16string, int>{u"h", 8}));  // the ninth stays out
    EXPECT_EQ(suggester.ceiling, c.ceiling);
  }

  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Suggester suggester(context);
  suggester.ceiling = 100;
  suggester.margin = 8;
  const char16_t* texts[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
  for (int i = 0; i < 8; ++i) suggester.OfferCandidate(texts[i], 2 * i);
  suggester.OfferCandidate(u"n", 5);
  EXPECT_EQ(Slots(suggester), (SlotList{{u"a", 0}, {u"b", 2}, {u"c", 4}, {u"n", 5}, {u"d", 6}, {u"e", 8},
                                      {u"f", 10}, {u"g", 12}}));
  EXPECT_EQ(suggester.ceiling, 8);
  suggester.OfferCandidate(u"z", 200);  // beyond the list's cost range: still the dearest
  EXPECT_EQ(suggester.bestCosts[7], 12);
}

TEST_F(CheckContextOutputTest, FlushWritesTheSlotsWithinTheMargin) {
  for (const bool ratings : {true, false}) {
    SCOPED_TRACE(ratings);
    CheckContext context(engine.OptionWord(), engine.CarryOverState());
    Suggester suggester(context);
    context.options = ratings ? OptionRatings : 0;
    suggester.ceiling = 100;
    suggester.margin = 8;
    suggester.OfferCandidate(u"p", 4);
    suggester.OfferCandidate(u"q", 6);
    suggester.OfferCandidate(u"r", 12);
    suggester.ceiling = 100;  // let a dearer one in to be cut at the flush
    suggester.OfferCandidate(u"s", 13);
    Output out(64, 8);
    suggester.FlushBest(&out.record);

    EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"p", u"q", u"r"}));
    const int32_t expected[] = {251, 249, 243};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out.Rating(i), ratings ? expected[i] : callerRating);
    EXPECT_EQ(suggester.bestCount, 4);
    for (const char16_t* text : suggester.bestTexts) EXPECT_EQ(text, nullptr);
  }
}

TEST_F(CheckContextOutputTest, FlushCollapsesFormsAndGoesOnWhenFull) {
  CheckContext context(engine.OptionWord(), engine.CarryOverState());
  Suggester suggester(context);
  context.options = OptionRatings;
  suggester.ceiling = 100;
  suggester.margin = 8;
  suggester.OfferCandidate(u"ab-c", 3);
  suggester.OfferCandidate(u"abcdefgh", 4);
  suggester.OfferCandidate(u"abc", 5);
  suggester.OfferCandidate(u"x", 6);
  Output out(9, 8);
  suggester.FlushBest(&out.record);
  EXPECT_EQ(out.List(), (std::vector<std::u16string>{u"abc", u"x"}));
  EXPECT_EQ(out.Rating(0), 252);  // the cheaper form
  EXPECT_EQ(out.record.status, StatusOutputFull);
  EXPECT_TRUE(out.GuardsIntact());

  suggester.OfferCandidate(u"y", 1);
  suggester.FlushBest(nullptr);  // nothing written, every text freed
  for (const char16_t* text : suggester.bestTexts) EXPECT_EQ(text, nullptr);
}

}  // namespace
