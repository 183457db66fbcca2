// The pattern road: words the dictionary does not hold, hyphenated by the
// patterns under the rules for word edges, hyphens and letter classes.
#include <gtest/gtest.h>

#include <string>

#include "tests/exports/HyphenatorSession.h"

namespace {

class PatternRoad : public HyphenatorSession {
 protected:
  // Patterns with a hyphen of class 0xFF, and an empty dictionary.
  void OpenPatterns(const std::string& patterns, const std::string& classes = "- 0xFF\n") {
    OpenOrFail(PutLexicon("[classes]\n" + classes + "[patterns]\n" + patterns, {}));
  }
};

TEST_F(PatternRoad, MarksOddValuesAndKeepsTwoLettersAtEachEdge) {
  OpenPatterns("1ka 1la 1ta l1l b1m b2mi\n");
  struct Case {
    std::u16string word, marked;
  };
  const Case cases[] = {
      {u"kala", u"ka-la"},   {u"kalla", u"kal-la"},
      {u"abma", u"ab-ma"},   {u"abmi", u"abmi"},    // the higher value wins: 2 beats 1
      {u"alla", u"al-la"},   {u"aaala", u"aaa-la"},
      {u"aalll", u"aal-ll"},  // no break before the last letter...
      {u"llaa", u"llaa"},     // ...nor after the first
      {u"KALLA", u"KAL-LA"}, {u"Tata", u"Ta-ta"},  // capitals share their letters' codes
  };
  for (const Case& c : cases) EXPECT_EQ(Hyphenated(c.word), c.marked);
}

TEST_F(PatternRoad, WritesEveryEntryOfTheOutputAndTheLowerCaseClass) {
  OpenPatterns("1l\n");
  const Breaks breaks = Check(u"KALA", 8);
  EXPECT_EQ(breaks.result, ResultOk);
  EXPECT_EQ(breaks.caseClass, 0u);
  const std::vector<uint32_t> codes{0, 1, 0, 0, 0, 0, 0, 0, untouchedCode};
  EXPECT_EQ(breaks.codes, codes);
  // The change buffer: nothing changed, so 0 in each of the word's units,
  // and the terminator.
  EXPECT_EQ(breaks.changes.substr(0, 5), std::u16string(5, 0));
  EXPECT_EQ(breaks.changes[8], untouchedUnit);
}

TEST_F(PatternRoad, HyphensBreakAfterThemselvesAndSuppressBreaksNearThem) {
  OpenPatterns("1b 1d 1e 1f\n");
  struct Case {
    std::u16string word, marked;
  };
  // A hyphen's class gives it the initial value 9, an odd one.
  const Case cases[] = {
      {u"abc-def", u"abc-|def"},  // d: a hyphen before it; e: the first candidate after a hyphen
      {u"ab-c", u"ab-|c"},
      {u"a-bc", u"a-bc"},          // too near the start for a break after the hyphen
      {u"aaa-bba", u"aaa-|bba"},
      {u"aaa-aba", u"aaa-|a-ba"},  // an even value between ends the hyphen's reach
      {u"aaabx-aa", u"aaabx-|aa"},  // a hyphen two letters after the candidate suppresses it...
      {u"aaab-aa", u"aaa-b-|aa"},   // ...one letter after it does not
  };
  for (const Case& c : cases) EXPECT_EQ(Hyphenated(c.word), c.marked);
}

TEST_F(PatternRoad, LetterClassesGiveInitialValuesAndFoldLetters) {
  // x starts with value 1 before it, y with 8: only odd values break.
  OpenPatterns("", "- 0xFF\nx 0x01\ny 0x02\n");
  EXPECT_EQ(Hyphenated(u"abxcd"), u"ab-xcd");
  EXPECT_EQ(Hyphenated(u"abycd"), u"abycd");
}

TEST_F(PatternRoad, AClassMayStopThePreparationOrEndTheWord) {
  // q cannot be prepared; a colon separates.
  OpenPatterns("1l\n", "- 0xFF\nq 0xFE\n: 0xFD\n");
  EXPECT_EQ(Hyphenated(u"kalaq"), u"kalaq");
  EXPECT_EQ(Hyphenated(u"kala:kala"), u"ka-la:kala");  // the word ends at the colon
  EXPECT_EQ(Hyphenated(u"::kala"), u"::ka-la");          // separators before it are skipped...
  EXPECT_EQ(Hyphenated(u"::::::::kala"), u"::::::::ka-la");
  EXPECT_EQ(Hyphenated(u":::::::::kala"), u":::::::::kala");  // ...up to eight of them
}

TEST_F(PatternRoad, WordsOutsideTheLetterTableComeBackInTheChangeBuffer) {
  OpenPatterns("1l\n");
  const Breaks digit = Check(u"ka1la", 8);
  EXPECT_EQ(digit.result, ResultOk);
  EXPECT_EQ(digit.changes.substr(0, 6), std::u16string(u"ka1la\0", 6));
  EXPECT_EQ(digit.codes[0], untouchedCode);
  EXPECT_EQ(digit.caseClass, untouchedCase);
  // Cut to the output's size, without a terminator.
  const Breaks cut = Check(u"ka1la", 3);
  EXPECT_EQ(cut.changes, u"ka1#");
  // The empty word: only the terminator.
  const Breaks empty = Check(u"", 4);
  EXPECT_EQ(empty.result, ResultOk);
  EXPECT_EQ(empty.changes, std::u16string(u"\0####", 5));
  EXPECT_EQ(empty.codes[0], untouchedCode);
  EXPECT_EQ(empty.caseClass, untouchedCase);
}

TEST_F(PatternRoad, LongWordsAreHyphenatedAsFarAsTheOutputReaches) {
  OpenPatterns("1l\n");
  std::u16string word;
  for (int i = 0; i < 127; ++i) word += u"la";
  word += u"l";  // 255 letters: more than a prepared word holds
  const Breaks whole = Check(word, 512);
  EXPECT_EQ(whole.result, ResultOk);
  for (size_t j = 0; j < word.size(); ++j) ASSERT_EQ(whole.codes[j], 0u) << j;
  EXPECT_EQ(whole.caseClass, 0u);
  // 200 units fit: they are hyphenated as a word of their own.
  const Breaks part = Check(word, 200);
  EXPECT_EQ(Marked(word.substr(0, 200), part).substr(0, 8), u"la-la-la");
  EXPECT_EQ(part.codes[197], 1u);   // before the 199th letter, l: two letters remain
  EXPECT_EQ(part.codes[199], 0u);
  EXPECT_EQ(part.codes[200], untouchedCode);
}

TEST_F(PatternRoad, SamiLettersHaveCodesOfTheirOwn) {
  OpenPatterns("1č 1đ 1ŋ 1š 1ŧ 1ž\n");
  EXPECT_EQ(Hyphenated(u"áčáđáŋášáŧážá"), u"áčá-đá-ŋá-šá-ŧá-žá");
  EXPECT_EQ(Hyphenated(u"ÁČÁŠÁ"), u"ÁČÁ-ŠÁ");
}

}  // namespace
