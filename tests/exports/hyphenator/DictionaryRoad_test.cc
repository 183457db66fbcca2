// The dictionary road: a word that the dictionary holds as written takes
// its stored breaks, with no minimum at the edges.
#include <gtest/gtest.h>

#include <string>

#include "tests/exports/HyphenatorSession.h"

namespace {

class DictionaryRoad : public HyphenatorSession {
 protected:
  void SetUp() override {
    HyphenatorSession::SetUp();
    // The patterns would break every word before its c; the dictionary's
    // breaks differ, and its change buffer holds spaces, the patterns' 0.
    OpenOrFail(PutLexicon("[classes]\n- 0xFF\n[patterns]\n1c\n",
                          {{u"ab-cd"}, {u"e-fgh"}, {u"ab--cd"}, {u"k-alÿ"}, {u"guolle", "NnB"}, {u"bivdu", "NE"}}));
  }
};

TEST_F(DictionaryRoad, StoredBreaksRealHyphensAndJunctions) {
  struct Case {
    std::u16string word, marked;
  };
  const Case cases[] = {
      {u"abcd", u"ab-cd"},
      {u"Abcd", u"Ab-cd"},    // the first unit is not compared
      {u"abcdab", u"ab-cdab"},  // not in the dictionary: the patterns' break
      {u"aBcd", u"aB-cd"},    // differs after its first unit: the patterns
      {u"efgh", u"e-fgh"},    // no minimum at the edges on this road
      {u"ab-cd", u"ab-cd"},   // a stored real hyphen: no break after it (the patterns would give one)
      {u"guollebivdu", u"guolle-bivdu"},  // a compound's junction
  };
  for (const Case& c : cases) EXPECT_EQ(Hyphenated(c.word), c.marked);
}

TEST_F(DictionaryRoad, WritesSpacesAndATerminatorButNoCaseClass) {
  const Breaks breaks = Check(u"abcd", 8);
  EXPECT_EQ(breaks.result, ResultOk);
  EXPECT_EQ(breaks.codes, (std::vector<uint32_t>{0, 1, 0, 0, untouchedCode, untouchedCode, untouchedCode,
                                                 untouchedCode, untouchedCode}));
  EXPECT_EQ(breaks.changes, std::u16string(u"    \0####", 9));
  EXPECT_EQ(breaks.caseClass, untouchedCase);

  const Breaks first = Check(u"abcd", 3);
  EXPECT_EQ(first.codes, (std::vector<uint32_t>{0, 1, 0, untouchedCode}));
  EXPECT_EQ(first.changes, u"   #");

  EXPECT_EQ(Check(u"Abcd").caseClass, untouchedCase);  // still the dictionary
  const Breaks patterns = Check(u"aBcd", 8);
  EXPECT_EQ(patterns.caseClass, 0u);
  EXPECT_EQ(patterns.changes.substr(0, 5), std::u16string(5, 0));
}

TEST_F(DictionaryRoad, AnAlignmentThatFailsLeavesTheHostsArraysToThePatterns) {
  // "k-alÿ" aligns its break after k, then differs in case at L; the word
  // then goes to the patterns, whose letter table lacks Ÿ: the change
  // buffer gets the word and no break code is written, the one that the
  // dictionary's alignment had found neither.
  const Breaks breaks = Check(u"KALŸ", 8);
  EXPECT_EQ(breaks.result, ResultOk);
  EXPECT_EQ(breaks.changes.substr(0, 5), std::u16string(u"KALŸ\0", 5));
  EXPECT_EQ(breaks.codes[0], untouchedCode);
}

}  // namespace
