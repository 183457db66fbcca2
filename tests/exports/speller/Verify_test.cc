// Verification through SpellerCheck (commands 2 and 10, and the steps that
// every command shares) over a small main lexicon compiled here, the
// built-in lists and opened user lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exports/LexiconSession.h"
#include "tests/support/TempFolder.h"
#include "tests/exports/UserLists.h"

namespace {




const std::vector<FlaggedWord> mainWords = {
    {u"guolli"}, {u"kala"},  {u"sabme"}, {u"etc."},  {u"mix"},    {u"ab-c"},   {u"de--f"}, {u"AbCd"},
    {u"Abcd"},   {u"GoDa"}, {u"ka", "NnB"}, {u"lo", "NnO"}, {u"mi", "NnE"}, {u"sa", "NnB"}, {u"ve", "NnE/!"},
};

class VerifyTest : public LexiconSessionTest {
 protected:
  void SetUp() override {
    LexiconSessionTest::SetUp();
    OpenMain(mainWords);
  }
};

struct Case {
  const char16_t* text;
  uint32_t status;
  uint32_t errorStart;  // untouched when the status is 0
  uint32_t errorLength;
  uint32_t processedLength;
};

void ExpectCase(const CheckRun& run, const Case& c) {
  const std::u16string text(c.text);
  const std::string name(text.begin(), text.end());
  ASSERT_EQ(run.result, ResultOk) << name;
  EXPECT_EQ(run.out.status, c.status) << name;
  EXPECT_EQ(run.out.errorStart, c.errorStart) << name;
  EXPECT_EQ(run.out.errorLength, c.errorLength) << name;
  EXPECT_EQ(run.out.processedLength, c.processedLength) << name;
  EXPECT_EQ(run.out.processedStart, 0u) << name;
}

TEST_F(VerifyTest, StatusesAndPositions) {
  const std::vector<Case> cases = {
      {u"guolli kala", 0, untouched, untouched, 11},
      {u"guolli xyz kala", 1, 7, 3, 10},
      {u"Guolli.", 0, untouched, untouched, 7},  // the period is stripped, then skipped
      {u"kala etc.", 6, 9, 0, 9},                // accepted with its period
      {u"kala etc", 1, 5, 3, 8},
      {u"guolli, xyz.", 1, 8, 3, 11},           // the stripped period is outside the error
      {u"guolli- kala", 0, untouched, untouched, 12},  // a trailing hyphen is stripped
      {u"12 345 guolli", 0, untouched, untouched, 13},
      {u"", 0, untouched, untouched, 0},
      {u" ,; ", 0, untouched, untouched, 4},
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);
}

TEST_F(VerifyTest, RangeInsideTheText) {
  const CheckRun run = Check(u"xyz guolli qqq", 2, 0, 4, 6);
  ASSERT_EQ(run.result, ResultOk);
  EXPECT_EQ(run.out.status, 0u);
  EXPECT_EQ(run.out.processedStart, 4u);
  EXPECT_EQ(run.out.processedLength, 6u);
  const CheckRun error = Check(u"guolli qqq kala", 2, 0, 3, 9);
  EXPECT_EQ(error.out.status, 1u);  // "lli" is not a word
  EXPECT_EQ(error.out.errorStart, 3u);
  EXPECT_EQ(error.out.errorLength, 3u);
}

// A range whose last word reaches its end stops there, whatever follows it
// in the text; one whose last word is cut short or stripped goes on to its end.
TEST_F(VerifyTest, TheRangeEndsAfterItsLastWord) {
  struct RangeCase {
    const char16_t* text;
    uint32_t command;
    uint32_t start;
    uint32_t length;
    uint32_t status;
    uint32_t errorStart;
    uint32_t errorLength;
    uint32_t processedLength;
  };
  const std::vector<RangeCase> cases = {
      {u"guolli. kala", 2, 0, 6, 0, untouched, untouched, 6},   // the period past the range is not seen
      {u"guolli. kala", 2, 0, 7, 0, untouched, untouched, 7},   // stripped, then skipped
      {u"guolli. kala", 2, 0, 8, 0, untouched, untouched, 8},
      {u"kala etc. guolli", 2, 5, 4, 6, 9, 0, 4},               // accepted with its period
      {u"kala etc. guolli", 2, 0, 9, 6, 9, 0, 9},
      {u"kala xyz guolli", 2, 5, 3, 1, 5, 3, 3},
      {u"guolli kala", 2, 0, 3, 1, 0, 3, 3},                    // the word is cut at the range's end
      {u"K. kala", 2, 0, 2, 1, 0, 1, 1},  // "K." is no initial but a word with its period
      {u"kala K.", 2, 5, 2, 1, 5, 1, 1},
      {u"kala K. guolli", 2, 5, 1, 0, untouched, untouched, 2},  // an initial takes its period
      {u"kala K. guolli", 10, 5, 1, 1, 5, 1, 1},
      {u"kala, ", 2, 0, 5, 0, untouched, untouched, 5},
  };
  for (const RangeCase& c : cases) {
    const CheckRun run = Check(c.text, c.command, 0, c.start, c.length);
    const std::u16string text(c.text);
    const std::string name = std::string(text.begin(), text.end()) + " from " + std::to_string(c.start);
    ASSERT_EQ(run.result, ResultOk) << name;
    EXPECT_EQ(run.out.status, c.status) << name;
    EXPECT_EQ(run.out.errorStart, c.errorStart) << name;
    EXPECT_EQ(run.out.errorLength, c.errorLength) << name;
    EXPECT_EQ(run.out.processedStart, c.start) << name;
    EXPECT_EQ(run.out.processedLength, c.processedLength) << name;
  }
}

// A trailing unit that no word of the main lexicon has ("," here, while
// "etc." gives it the period) leaves the word unknown with it; the answers
// are those of the lookups it spares. A list beside the main lexicon, or
// StateNoVerify, still takes the word with its unit.
TEST_F(VerifyTest, TrailingUnitsThatNoLexiconHas) {
  const std::vector<Case> cases = {
      {u"guolli, kala", 0, untouched, untouched, 12},
      {u"guolli,", 0, untouched, untouched, 7},
      {u"Guolli,", 0, untouched, untouched, 7},
      {u"GUOLLI,", 0, untouched, untouched, 7},
      {u"ABCD,", 0, untouched, untouched, 5},  // through the stored "Abcd"
      {u"xyz, kala", 1, 0, 3, 3},
      {u"kala xyz)", 1, 5, 3, 8},
      {u"kala etc.", 6, 9, 0, 9},  // the period is a unit of the lexicon
      {u"guolli.", 0, untouched, untouched, 7},
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);

  ExpectCase(Check(u"guolli,", 2, StateNoVerify), {u"guolli,", 6, 7, 0, 7});
  ASSERT_EQ(Speller().AddUdr(session, 3, u"kala,"), ResultOk);
  ExpectCase(Check(u"guolli kala,"), {u"guolli kala,", 6, 12, 0, 12});
  ExpectCase(Check(u"guolli,"), {u"guolli,", 0, untouched, untouched, 7});
  ASSERT_EQ(Speller().AddChangeUdr(session, 1, u"sabme,", u"saame"), ResultOk);
  const CheckRun replaced = Check(u"sabme,");
  EXPECT_EQ(replaced.out.status, 2u);
  EXPECT_EQ(replaced.Strings(), (std::vector<std::u16string>{u"saame"}));
}

TEST_F(VerifyTest, HostOptionsSkipWords) {
  struct OptionCase {
    uint32_t options;
    const char16_t* text;
    uint32_t status;
  };
  const std::vector<OptionCase> cases = {
      {0, u"XYZ", 1},
      {OptionIgnoreAllCaps, u"XYZ", 0},
      {OptionIgnoreAllCaps, u"XYz", 1},
      {0, u"xy3", 1},
      {OptionIgnoreDigits, u"xy3", 0},
      {0, u"xvi", 1},
      {OptionIgnoreRoman, u"xvi", 0},
      {OptionIgnoreRoman, u"MCM", 0},
      {OptionIgnoreRoman, u"Mcm", 1},
      {OptionIgnoreRoman, u"xvI", 1},
      {0, u"q", 1},
      {OptionIgnoreSingleLetters, u"q", 0},
      {OptionIgnoreSingleLetters, u"q.", 0},  // single once the period is stripped
      {0, u"Qwerty", 1},
      {OptionIgnoreCapitalised, u"Qwerty", 0},
      {OptionIgnoreCapitalised, u"qWerty", 1},
  };
  for (const OptionCase& c : cases) {
    Options(c.options);
    const CheckRun run = Check(c.text);
    const std::u16string text(c.text);
    EXPECT_EQ(run.out.status, c.status) << std::string(text.begin(), text.end()) << " options " << c.options;
  }
}

TEST_F(VerifyTest, RepeatedWords) {
  Options(OptionRepeatedWords);
  ExpectCase(Check(u"kala Kala"), {u"kala Kala", 11, 5, 4, 9});
  ExpectCase(Check(u"kala, kala"), {u"kala, kala", 0, untouched, untouched, 10});
  ExpectCase(Check(u"kala 12 kala"), {u"kala 12 kala", 0, untouched, untouched, 12});
  // Skipped words are still compared; an unknown repeated word is unknown.
  Options(OptionRepeatedWords | OptionIgnoreDigits);
  ExpectCase(Check(u"a1 a1"), {u"a1 a1", 11, 3, 2, 5});
  ExpectCase(Check(u"xyz xyz"), {u"xyz xyz", 1, 0, 3, 3});
  Options(0);
  EXPECT_EQ(Check(u"kala kala").out.status, 0u);
}

TEST_F(VerifyTest, PreviousWordCarriesOverOnlyWithContinue) {
  Options(OptionRepeatedWords);
  EXPECT_EQ(Check(u"guolli").out.status, 0u);
  EXPECT_EQ(Check(u"guolli", 2, StateContinue).out.status, 11u);
  EXPECT_EQ(Check(u"guolli").out.status, 0u);
  // A separator at the start of the next call ends the comparison.
  EXPECT_EQ(Check(u"; guolli", 2, StateContinue).out.status, 0u);
  EXPECT_EQ(Check(u"Guolli", 2, StateContinue).out.status, 11u);
}

TEST_F(VerifyTest, InitialsAreSkippedOnlyByCommand2) {
  const CheckRun initial = Check(u"K. kala", 2, 0, 0, 1);
  ASSERT_EQ(initial.result, ResultOk);
  EXPECT_EQ(initial.out.status, 0u);
  EXPECT_EQ(initial.out.processedLength, 2u);  // the period past the range is taken
  const CheckRun extended = Check(u"K. kala", 10, 0, 0, 1);
  EXPECT_EQ(extended.out.status, 1u);
  EXPECT_EQ(extended.out.errorStart, 0u);
  EXPECT_EQ(extended.out.errorLength, 1u);
  EXPECT_EQ(extended.out.processedLength, 1u);
  // An initial ends the repeated-word comparison.
  Options(OptionRepeatedWords);
  EXPECT_EQ(Check(u"kala K. kala", 2, 0, 0, 6).out.status, 0u);
  const CheckRun rest = Check(u"kala K. kala", 2, StateContinue, 7, 5);
  EXPECT_EQ(rest.out.status, 0u);
}

TEST_F(VerifyTest, HyphensAndHyphenationPoints) {
  const std::vector<Case> cases = {
      {u"abc", 0, untouched, untouched, 3},  // a stored hyphenation point may be absent
      {u"ab\u00ADc", 0, untouched, untouched, 4},
      {u"ab-c", 1, 0, 4, 4},  // a real hyphen where only a break is stored
      {u"de-f", 0, untouched, untouched, 4},
      {u"de\u2011f", 0, untouched, untouched, 4},
      {u"def", 1, 0, 3, 3},  // known only with its hyphen
      {u"DEF", 1, 0, 3, 3},
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);
}

TEST_F(VerifyTest, CaseVariants) {
  const std::vector<Case> cases = {
      {u"Guolli", 0, untouched, untouched, 6}, {u"GUOLLI", 0, untouched, untouched, 6},
      {u"gUOLLI", 1, 0, 6, 6},                  {u"ABCD", 0, untouched, untouched, 4},
      {u"Abcd", 0, untouched, untouched, 4},    {u"AbCD", 1, 0, 4, 4},
      {u"abcd", 1, 0, 4, 4},                    {u"ABC", 0, untouched, untouched, 3},
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);
}

TEST_F(VerifyTest, CompoundsOfSeveralParts) {
  const std::vector<Case> cases = {
      {u"kami", 0, untouched, untouched, 4},
      {u"kalomi", 0, untouched, untouched, 6},
      {u"kalolomi", 0, untouched, untouched, 8},
      {u"Kami", 0, untouched, untouched, 4},
      {u"KAMI", 0, untouched, untouched, 4},
      {u"save", 1, 0, 4, 4},  // a forbidden compound
      {u"ka", 1, 0, 2, 2},    // a part alone is no word
      {u"KA", 1, 0, 2, 2},
      {u"lomi", 1, 0, 4, 4},
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);
}

TEST_F(VerifyTest, ExclusionListsRefuseKnownWords) {
  folder.Write("exclude.txt", "kala\r\nAbCd\r\n");
  const OpenedList excluded = OpenList(session, folder.Wide("exclude.txt"), LexiconTypeExclusionList);
  ASSERT_EQ(excluded.result, ResultOk);
  const std::vector<Case> cases = {
      {u"guolli kala", 1, 7, 4, 11},
      {u"Kala", 1, 0, 4, 4},
      {u"KALA", 1, 0, 4, 4},
      {u"ABCD", 0, untouched, untouched, 4},  // through the stored "Abcd"
      {u"GODA", 0, untouched, untouched, 4},  // through the stored "GoDa"
  };
  for (const Case& c : cases) ExpectCase(Check(c.text), c);
  // Capitals do not reach an excluded stored form.
  folder.Write("exclude2.txt", "GoDa\r\n");
  ASSERT_EQ(Speller().CloseLex(session, excluded.handle, 0), ResultOk);
  ASSERT_EQ(OpenList(session, folder.Wide("exclude2.txt"), LexiconTypeExclusionList).result, ResultOk);
  ExpectCase(Check(u"GODA"), {u"GODA", 1, 0, 4, 4});
}

TEST_F(VerifyTest, ReplacementLists) {
  ASSERT_EQ(Speller().AddChangeUdr(session, 1, u"xyz", u"guolli"), ResultOk);  // final
  ASSERT_EQ(Speller().AddChangeUdr(session, 0, u"sabme", u"saame"), ResultOk);  // offered
  ASSERT_EQ(Speller().AddChangeUdr(session, 0, u"qwe", u"kala"), ResultOk);

  const CheckRun final = Check(u"kala xyz");
  EXPECT_EQ(final.out.status, 2u);
  EXPECT_EQ(final.out.errorStart, 5u);
  EXPECT_EQ(final.out.errorLength, 3u);
  EXPECT_EQ(final.Strings(), (std::vector<std::u16string>{u"guolli"}));
  EXPECT_EQ(final.out.entryCount, 1u);
  EXPECT_EQ(final.out.bufferUsed, 8u);  // the string, its zero and the end mark
  EXPECT_EQ(final.entries[0].errorStart, 5u);
  EXPECT_EQ(final.entries[0].errorLength, 3u);

  // Offered and also known: accepted, the replacement is still given.
  const CheckRun offered = Check(u"sabme");
  EXPECT_EQ(offered.out.status, 0u);
  EXPECT_EQ(offered.Strings(), (std::vector<std::u16string>{u"saame"}));
  EXPECT_EQ(offered.out.bufferUsed, 7u);

  // Offered and known by nothing after the list.
  const CheckRun unknown = Check(u"kala qwe");
  EXPECT_EQ(unknown.out.status, 3u);
  EXPECT_EQ(unknown.out.errorStart, 5u);
  EXPECT_EQ(unknown.Strings(), (std::vector<std::u16string>{u"kala"}));

  // What an earlier word left is dropped: the list names the reported word.
  const CheckRun later = Check(u"sabme sabme xyz");
  EXPECT_EQ(later.out.status, 2u);
  EXPECT_EQ(later.out.errorStart, 12u);
  EXPECT_EQ(later.Strings(), (std::vector<std::u16string>{u"guolli"}));
  EXPECT_EQ(later.out.entryCount, 1u);
  EXPECT_EQ(later.out.bufferUsed, 8u);
  EXPECT_EQ(later.entries[0].errorStart, 12u);
  EXPECT_EQ(later.buffer[7], 0);

  // A buffer too small for the replacement: the status is the word's, the
  // list stays empty and within the capacity.
  const CheckRun small = Check(u"xyz", 2, 0, 0, 0xFFFFFFFF, {}, 4);
  EXPECT_EQ(small.out.status, 2u);
  EXPECT_EQ(small.out.entryCount, 0u);
  EXPECT_LE(small.out.bufferUsed, 4u);
  EXPECT_EQ(small.buffer[0], 0);
  EXPECT_EQ(small.buffer[1], 0);
}

TEST_F(VerifyTest, RepeatedOptionAfterReplacement) {
  Options(OptionRepeatedWords);
  ASSERT_EQ(Speller().AddChangeUdr(session, 0, u"sabme", u"saame"), ResultOk);
  // A replacement-list hit ends the comparison.
  EXPECT_EQ(Check(u"sabme sabme").out.status, 0u);
}

TEST_F(VerifyTest, NoVerifyAcceptsEveryWord) {
  ExpectCase(Check(u"xyz qqq", 2, StateNoVerify), {u"xyz qqq", 0, untouched, untouched, 7});
  ExpectCase(Check(u"xyz qqq.", 2, StateNoVerify), {u"xyz qqq.", 6, 8, 0, 8});
  Options(OptionRepeatedWords);
  ExpectCase(Check(u"xyz xyz", 2, StateNoVerify), {u"xyz xyz", 11, 4, 3, 7});
}

TEST_F(VerifyTest, UserListsAndTheLexiconLimit) {
  ASSERT_EQ(Speller().AddUdr(session, 3, u"qwerty"), ResultOk);
  EXPECT_EQ(Check(u"qwerty guolli").out.status, 0u);
  // The built-in lists and the exclusion list count towards 32.
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, std::vector<int32_t>(29, mainLexicon)).result, ResultOk);
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, std::vector<int32_t>(30, mainLexicon)).result,
            ResultTooManyLexicons);
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, {mainLexicon, 77}).result, ResultBadArgument);
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, {-1}).result, ResultBadArgument);
  // A built-in slot that is closed fails every word command.
  ASSERT_EQ(Speller().CloseLex(session, 2, 0), ResultOk);
  for (uint32_t command : {2u, 3u, 7u, 10u}) EXPECT_EQ(Check(u"guolli", command).result, ResultBadArgument);
}

// Calls that name one lexicon each, in turns, and across a close: every
// call gets the list of the handle it names, whichever was named first.
TEST_F(VerifyTest, OneHandleCallsTakeTheirOwnHandle) {
  const auto result = [&](std::vector<int32_t> handles) {
    return Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, std::move(handles)).result;
  };
  EXPECT_EQ(result({77}), ResultBadArgument);
  EXPECT_EQ(Check(u"guolli").out.status, 0u);
  EXPECT_EQ(result({77}), ResultBadArgument);
  EXPECT_EQ(Check(u"guolli xyz").out.status, 1u);
  ASSERT_EQ(Speller().CloseLex(session, mainLexicon, 0), ResultOk);
  EXPECT_EQ(result({mainLexicon}), ResultBadArgument);
  // A handle that names a list now: the word is unknown there.
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, {3}).out.status, 1u);
  ASSERT_EQ(Speller().AddUdr(session, 3, u"guolli"), ResultOk);
  EXPECT_EQ(Check(u"guolli", 2, 0, 0, 0xFFFFFFFF, {3}).out.status, 0u);
}

TEST_F(VerifyTest, CommonStepsOfEveryCommand) {
  const CheckRun end = Check(u"guolli", 4);
  ASSERT_EQ(end.result, ResultOk);
  EXPECT_EQ(end.out.status, 8u);
  EXPECT_EQ(end.out.bufferUsed, 1u);
  EXPECT_EQ(end.buffer[0], 0);
  EXPECT_EQ(end.buffer[1], 0);

  const CheckRun unknown = Check(u"guolli", 5, 0, 2);
  EXPECT_EQ(unknown.result, ResultUnknownCommand);
  EXPECT_EQ(unknown.out.processedStart, 2u);
  EXPECT_EQ(unknown.out.entryCount, 0u);
  EXPECT_EQ(unknown.out.bufferUsed, 0u);
  EXPECT_EQ(unknown.buffer[1], 0);

  const std::u16string longRange(200, u'a');
  const CheckRun tooLong = Check(longRange, 3);
  EXPECT_EQ(tooLong.result, 1u);
  EXPECT_EQ(tooLong.out.status, untouched);
  EXPECT_EQ(tooLong.out.entryCount, 0u);

  for (uint32_t command : {3u, 7u}) {
    const CheckRun word = Check(u"  Guolli.", command);
    ASSERT_EQ(word.result, ResultOk);
    EXPECT_EQ(word.out.status, 0u);
    EXPECT_EQ(word.out.errorStart, 2u);
    EXPECT_EQ(word.out.errorLength, 7u);
    EXPECT_EQ(word.out.processedLength, 9u);
    // The end mark, behind the strings written.
    EXPECT_EQ(word.out.bufferUsed == 1u, word.out.entryCount == 0u);
  }
}

TEST_F(VerifyTest, LongWordsAreCutAndFitTheBuffers) {
  // 195 real hyphens between letters take 390 units in engine form.
  std::u16string hyphens = u"a";
  for (int i = 0; i < 300; ++i) hyphens += u'-';
  Options(OptionRepeatedWords);
  const CheckRun run = Check(hyphens + u" " + hyphens);
  ASSERT_EQ(run.result, ResultOk);
  // 195 units taken; the trailing hyphen is stripped before the verdict.
  EXPECT_EQ(run.out.status, 1u);
  EXPECT_EQ(run.out.errorLength, 194u);
  const std::u16string letters(300, u'k');
  const CheckRun cut = Check(letters);
  EXPECT_EQ(cut.out.status, 1u);
  EXPECT_EQ(cut.out.errorLength, 195u);
}

}  // namespace
