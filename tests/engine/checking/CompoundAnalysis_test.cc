// The join of analysis lists and the compound callbacks of the walks, on
// small compiled lexicons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/VerifyResults.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/checking/WalkLexicons.h"
#include "tools/lexicon-writer/FlagNotation.h"

namespace {

// Parses one flag notation such as "NnB 1 2" into its code and two penalties. The results below
// show that omitted penalties come out as 0.
AnalysisEntry Analysis(const std::string& entry) {
  const FlagTableEntry e = ParseFlagEntry(entry);
  return {e.code, e.penaltyA, e.penaltyB};
}

AnalysisList List(const std::vector<std::string>& entries) {
  AnalysisList list;
  for (const std::string& entry : entries) list.Append(Analysis(entry));
  return list;
}

// The inverse of List. Each entry is written as its code and both penalties, so an input "NnB"
// reads back as "NnB 0 0".
std::vector<std::string> Notation(const AnalysisList& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.listCount; ++i) {
    const AnalysisEntry& e = list.listEntries[i];
    out.push_back(FormatFlagCode(e.code) + " " + std::to_string(e.penaltyA) + " " + std::to_string(e.penaltyB));
  }
  return out;
}

struct JoinCase {
  const char* name;
  std::vector<std::string> first, second;
  std::vector<std::string> joined;  // empty: no join, the first list stays
};

// Penalties add up over a join: "NnB 1 2" with "NE 3 4" gives 1+3=4 and 2+4=6, hence "NI 4 6". In
// the same way "NnI 1 1" with "Nn+/VtE 2 2" gives "VtI 3 3".
TEST(CombineAnalyses, JoinsByTheRulesOfThePairs) {
  const JoinCase cases[] = {
      {"B then E: the second part's analysis, ending a word", {"NnB 1 2"}, {"NE 3 4"}, {"NI 4 6"}},
      {"B then O: may go on", {"NnB"}, {"NnO"}, {"NnB 0 0"}},
      {"X of either part is kept", {"NnBX"}, {"NE"}, {"NIX 0 0"}},
      {"! of the first part is kept", {"NnB/!"}, {"NE"}, {"NI/! 0 0"}},
      {"N then V with p becomes J", {"NnB"}, {"VpE"}, {"JI 0 0"}},
      {"N with e then V is refused", {"NeB"}, {"VpE"}, {}},
      {"N then N: A and P exactly with e", {"NeAB"}, {"NPE"}, {"NPI 0 0"}},
      {"N then N: e without A and P is refused", {"NeB"}, {"NE"}, {}},
      {"J with t then N", {"JtB"}, {"NE"}, {"NI 0 0"}},
      {"J with u then V with a", {"JuB"}, {"VaE"}, {"VaI 0 0"}},
      {"G with a then N with n", {"GaB"}, {"NnE"}, {"NnI 0 0"}},
      {"G with a then J with p is refused", {"GaB"}, {"JpE"}, {}},
      {"W never joins", {"WB"}, {"NE"}, {}},
      {"+ with the same category and subcategory", {"NnI 1 1"}, {"Nn+/VtE 2 2"}, {"VtI 3 3"}},
      // A "+" pair that does not agree tries no other rule, though aH has "-" and B.
      {"+ that does not agree", {"NnB-/Nn"}, {"NtE+/Vt"}, {}},
      {"- continues the category", {"Nn-/JtI"}, {"NeE/!"}, {"JtE/! 0 0"}},
      {"- on both keeps - and the low word", {"Nn-/Jt"}, {"Ne-/VB"}, {"Jt-/VB 0 0"}},
      {"- with V needs the subcategory", {"Vt-/Jt"}, {"VaE"}, {}},
      {"equal joins of different pairs give one entry", {"NnB", "NtB"}, {"NE"}, {"NI 0 0"}},
  };
  for (const JoinCase& c : cases) {
    AnalysisList list = List(c.first);
    // The first list is copied before the join, so a refused join (count 0) can be checked to
    // leave it unchanged.
    const AnalysisList before = list;
    const int32_t count = CombineAnalyses(list, List(c.second));
    EXPECT_EQ(count, static_cast<int32_t>(c.joined.size())) << c.name;
    EXPECT_EQ(Notation(list), c.joined.empty() ? Notation(before) : c.joined) << c.name;
  }
}

// Penalties (i,0) joined with (0,j) sum to (i,j). That makes all 25 joins distinct, so none merge,
// and the count stops at the list's capacity.
TEST(CombineAnalyses, StopsAtTwentyJoins) {
  std::vector<std::string> firsts, seconds;
  for (int i = 0; i < 5; ++i) firsts.push_back("NnB " + std::to_string(i) + " 0");
  for (int i = 0; i < 5; ++i) seconds.push_back("NE 0 " + std::to_string(i));
  AnalysisList list = List(firsts);
  EXPECT_EQ(CombineAnalyses(list, List(seconds)), analysisListCapacity);
}

class Compounds : public WalkTest {};

// The walk restores partCount and partLimit after each call; the checks below rely on that. "cdab"
// fails because its first part has E, not B.
TEST_F(Compounds, TwoPartsJoinAtTheEnd) {
  MainLexicon& lexicon = AddLexicon({{u"ab", "NnB 1 2"}, {u"cd", "NE 3 4"}});
  EXPECT_EQ(Verify(lexicon, u"ab"), 0u);  // B alone may not end a word
  EXPECT_EQ(Verify(lexicon, u"cd"), 0u);
  // A nonzero Verify result means the word was found.
  EXPECT_EQ(Verify(lexicon, u"abcd"), 1u);
  EXPECT_EQ(Notation(context.analyses), (std::vector<std::string>{"NI 4 6"}));
  EXPECT_EQ(context.partCount, 0);
  EXPECT_EQ(context.partLimit, defaultPartLimit);
  EXPECT_EQ(Verify(lexicon, u"cdab"), 0u);
}

// A part that attaches ("+") joins a first part that has neither B nor
// "-", also when the two come from different main lexicons of the call.
TEST_F(Compounds, AnAttachingPartJoinsAWordThatCannotLeadByItself) {
  // Neither "ab" part has B, so "abab" has no way to start a compound. The upper-case lookup
  // spells the parts joined by the junction mark U+0001 followed by '-'.
  MainLexicon& lexicon = AddLexicon({{u"ab", "NnI"}, {u"cd", "Nn+/VtE"}});
  EXPECT_EQ(Verify(lexicon, u"abcd"), 1u);
  EXPECT_EQ(Notation(context.analyses), (std::vector<std::string>{"VtI 0 0"}));
  EXPECT_EQ(Verify(lexicon, u"abab"), 0u);
  EXPECT_EQ(Lookup(lexicon, u"ABCD"), u"ab\1-cd");
}

TEST_F(Compounds, AnAttachingPartOfAnotherLexiconJoinsToo) {
  MainLexicon& first = AddLexicon({{u"ab", "NnI"}});
  AddLexicon({{u"cd", "Nn+/VtE"}, {u"ef", "Nt+/VtE"}});
  EXPECT_EQ(Verify(first, u"abcd"), 1u);
  // "ef" attaches only to category N with subcategory t, but "ab" is Nn.
  EXPECT_EQ(Verify(first, u"abef"), 0u);  // attaches to another subcategory only
  EXPECT_EQ(Lookup(first, u"ABCD"), u"ab\1-cd");
}

TEST_F(Compounds, SimpleWordIsAcceptedWithItsOwnAnalyses) {
  // "abcd" is a word by itself, so its own "WI 5 5" is reported instead of the compound's "NI".
  MainLexicon& lexicon = AddLexicon({{u"ab", "NnB"}, {u"cd", "NE"}, {u"abcd", "WI 5 5"}});
  EXPECT_EQ(Verify(lexicon, u"abcd"), 1u);
  EXPECT_EQ(Notation(context.analyses), (std::vector<std::string>{"WI 5 5"}));
}

// The compound reading is dropped when the joined text is a word by itself
// in any lexicon of the call.
TEST_F(Compounds, CompoundThatIsAWordElsewhereIsNotReadAsCompound) {
  MainLexicon& lexicon = AddLexicon({{u"ab", "NnB"}, {u"cd", "NE"}});
  // The user word list joins the call list after the main lexicon. The compound's re-verification
  // finds "abcd" there, and the compound reading is dropped.
  auto list = std::make_unique<UserList>(ListKindWords, false);
  ASSERT_EQ(list->AddEntry(u"abcd"), ResultOk);
  AddToCallList(std::move(list));
  EXPECT_EQ(Verify(lexicon, u"abcd"), 0u);
  EXPECT_EQ(Verify(lexicon, u"ab-cd"), 0u);  // the re-verification drops hyphenation points
}

// Each part after the first raises partCount. A word is refused once partCount reaches partLimit -
// 1 while text is still left to walk.
TEST_F(Compounds, AtMostFiveParts) {
  MainLexicon& lexicon = AddLexicon({{u"ka", "NnB"}, {u"lo", "NnO"}, {u"mi", "NnE"}});
  EXPECT_NE(Verify(lexicon, u"kami"), 0u);
  EXPECT_NE(Verify(lexicon, u"kalomi"), 0u);
  EXPECT_NE(Verify(lexicon, u"kalololomi"), 0u);   // five parts
  EXPECT_EQ(Verify(lexicon, u"kalolololomi"), 0u);  // six
  EXPECT_EQ(context.partCount, 0);
  EXPECT_EQ(Lookup(lexicon, u"KALOLOLOMI"), u"ka\1-lo\1-lo\1-lo\1-mi");
  EXPECT_EQ(Lookup(lexicon, u"kalolololomi"), u"<none>");
}

// Parts may come from another main lexicon of the call.
TEST_F(Compounds, LaterPartsAreSoughtInEveryMainLexicon) {
  MainLexicon& first = AddLexicon({{u"ka", "NnB"}});
  AddLexicon({{u"mi", "NnE"}});
  EXPECT_NE(Verify(first, u"kami"), 0u);
  EXPECT_EQ(Lookup(first, u"Kami"), u"ka\1-mi");
}

TEST_F(Compounds, RefusedEndSetsTheAbortFlag) {
  // The "!" carried into the join makes the final analysis unacceptable, so the walk returns 0 but
  // sets compoundAbort.
  MainLexicon& lexicon = AddLexicon({{u"ka", "NnB"}, {u"mi", "NnE/!"}});
  EXPECT_EQ(Verify(lexicon, u"kami"), 0u);
  EXPECT_EQ(context.compoundAbort, 1u);
  SetWord(u"kami");
  EXPECT_EQ(Verifier(context).ReverifyWhole(context.word), VerifyCompoundAbort);
  // A word list later in the call holds it: accepted there.
  auto list = std::make_unique<UserList>(ListKindWords, false);
  ASSERT_EQ(list->AddEntry(u"kami"), ResultOk);
  AddToCallList(std::move(list));
  // ReverifyWhole goes on past a compound-abort result, so a word list later in the call list can
  // still accept the word.
  EXPECT_EQ(Verifier(context).ReverifyWhole(context.word), VerifyAccepted);
}

TEST_F(Compounds, MarkedAnalysesCountOnlyWhenAdmitted) {
  // With admitMarked at 0, the "/=" entry is left out when the analyses are expanded. "ka" then
  // has nothing to start a compound with.
  MainLexicon& lexicon = AddLexicon({{u"ka", "NnB/="}, {u"mi", "NnE"}});
  EXPECT_EQ(Verify(lexicon, u"kami"), 0u);
  context.admitMarked = 1;
  EXPECT_NE(Verify(lexicon, u"kami"), 0u);
}

TEST_F(Compounds, LookupKeepsTheStoredHyphensOfEachPart) {
  // Each part keeps its own stored '-' or '--' in the form. "ABC" is not found because "c--d"
  // needs the d.
  MainLexicon& lexicon = AddLexicon({{u"a-b", "NnB"}, {u"c--d", "NE"}});
  EXPECT_EQ(Lookup(lexicon, u"ABCD"), u"a-b\1-c--d");
  EXPECT_EQ(Notation(context.analyses), (std::vector<std::string>{"NI 0 0"}));
  EXPECT_EQ(Lookup(lexicon, u"ABC"), u"<none>");
}

}  // namespace
