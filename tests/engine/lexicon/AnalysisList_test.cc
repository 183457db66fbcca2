// The fixed analysis lists: adding without duplicates up to twenty, copying,
// and the final and minimum-penalty questions the searches ask of them.
#include "engine/lexicon/AnalysisList.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Packs the high and low flag words into one code and adds the two penalties. Two entries compare
// equal only when code and both penalties match.
AnalysisEntry ListEntry(FlagWord high, FlagWord low = 0, int32_t a = 0, int32_t b = 0) {
  return {PackFlagWords(high, low), a, b};
}

// Every entry goes through AddUnique. Repeated entries in the initializer therefore collapse into
// one, and entries past the capacity are dropped.
AnalysisList ListOf(std::initializer_list<AnalysisEntry> entries) {
  AnalysisList list;
  for (const AnalysisEntry& e : entries) list.AddUnique(e);
  return list;
}

TEST(AnalysisList, AddUniqueComparesCodeAndBothPenalties) {
  AnalysisList list;
  // Only an exact repeat is refused. Changing penalty A, penalty B or the low word each makes a
  // new entry, so the count goes from 1 to 4.
  list.AddUnique(ListEntry(CategoryN | FlagI, 0, 1, 2));
  list.AddUnique(ListEntry(CategoryN | FlagI, 0, 1, 2));
  EXPECT_EQ(list.listCount, 1);
  list.AddUnique(ListEntry(CategoryN | FlagI, 0, 1, 3));
  list.AddUnique(ListEntry(CategoryN | FlagI, 0, 9, 2));
  list.AddUnique(ListEntry(CategoryN | FlagI, FlagMarked, 1, 2));
  EXPECT_EQ(list.listCount, 4);
  // Entries keep the order they were added in. The one with penalty B 3 was added second, so it
  // sits at index 1.
  EXPECT_EQ(list.listEntries[1], ListEntry(CategoryN | FlagI, 0, 1, 3));
}

TEST(AnalysisList, HoldsTwentyAndDropsTheRest) {
  AnalysisList list;
  // Twenty-five distinct entries go in, with penalty A running from 0 to 24. Index 19 still
  // holding 19 shows that the first twenty are kept in order and the last five are lost.
  for (int32_t i = 0; i < 25; ++i) list.AddUnique(ListEntry(CategoryN, 0, i, 0));
  ASSERT_EQ(list.listCount, analysisListCapacity);
  EXPECT_EQ(list.listEntries[19].penaltyA, 19);
  // On a full list Append reports failure with false and leaves the count alone.
  EXPECT_FALSE(list.Append(ListEntry(CategoryV)));
  EXPECT_EQ(list.listCount, analysisListCapacity);
}

TEST(AnalysisList, CopyFromTakesCountAndEntriesButNotTheWeights) {
  const AnalysisList source = ListOf({ListEntry(CategoryN | FlagI, 0, 1, 1), ListEntry(CategoryV | FlagI, 0, 2, 2)});
  AnalysisList copy = ListOf({ListEntry(CategoryJ), ListEntry(CategoryU), ListEntry(CategoryW)});
  // The copy starts with three entries and weightA 5. Ending with two entries but weightA still 5
  // shows that CopyFrom replaces count and entries and leaves the weights as they were.
  copy.weightA = 5;
  copy.CopyFrom(source);
  ASSERT_EQ(copy.listCount, 2);
  EXPECT_EQ(copy.listEntries[0], source.listEntries[0]);
  EXPECT_EQ(copy.listEntries[1], source.listEntries[1]);
  EXPECT_EQ(copy.weightA, 5);
  EXPECT_EQ(copy.weightB, 1);
}

TEST(AnalysisList, FinalAnalyses) {
  const AnalysisEntry wi = ListEntry(CategoryW | FlagI);
  const AnalysisEntry refused = ListEntry(CategoryN | FlagI, FlagReject);
  const AnalysisEntry open = ListEntry(CategoryN | FlagB);
  struct Case {
    const char* name;
    AnalysisList list;
    bool isFinal, anyFinal;
  };
  const Case cases[] = {
      {"empty", ListOf({}), false, false},
      {"the default analysis", ListOf({wi}), true, true},
      {"no analysis with I", ListOf({open, ListEntry(CategoryV, FlagReject)}), false, false},
      {"I with \"!\" beside I alone", ListOf({wi, refused}), false, true},
      {"I with \"!\" before I alone", ListOf({refused, wi}), false, true},
      {"\"!\" without I beside I", ListOf({ListEntry(CategoryN, FlagReject), wi}), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list.IsFinal(), c.isFinal);
    EXPECT_EQ(c.list.AnyFinal(), c.anyFinal);
  }
}

TEST(AnalysisList, MinimumPenalty) {
  struct Case {
    const char* name;
    AnalysisList list;
    int32_t expected;
  };
  const Case cases[] = {
      {"empty", ListOf({}), noPenalty},
      {"I with penalties 3 and 4", ListOf({ListEntry(CategoryN | FlagI, 0, 3, 4)}), 7},
      {"with X", ListOf({ListEntry(CategoryN | FlagI | FlagX, 0, 3, 4)}), noPenalty},
      {"without I", ListOf({ListEntry(CategoryN, 0, 3, 4)}), noPenalty},
      {"\"!\" in the low word", ListOf({ListEntry(CategoryN | FlagI, FlagReject, 1, 1)}), noPenalty},
      {"\"+\" in the low word", ListOf({ListEntry(CategoryN | FlagI, FlagAttach, 1, 1)}), noPenalty},
      {"the lowest of several", ListOf({ListEntry(CategoryN | FlagI, 0, 9, 9), ListEntry(CategoryV | FlagI, 0, 2, 3),
                                        ListEntry(CategoryV | FlagI | FlagX, 0, 0, 0)}),
       5},
      {"zero", ListOf({ListEntry(CategoryN | FlagI, 0, 4, 4), ListEntry(CategoryV | FlagI), ListEntry(CategoryJ | FlagI, 0, 1, 0)}),
       0},
      {"above the ceiling", ListOf({ListEntry(CategoryN | FlagI, 0, 65535, 65535)}), noPenalty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list.MinimumPenalty(), c.expected);
  }
}

}  // namespace
