// The tokeniser: the separator skip with the session state it keeps, the
// verification's word copy and the suggestion's. Texts are copied into heap
// blocks of their exact length, and words are taken into blocks of exactly
// wordBufferUnits, so the sanitizer build sees any unit read past the text or
// written past the buffer.
#include <gtest/gtest.h>

#include <barrier>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/CarryOver.h"
#include "engine/text/CharClassTable.h"
#include "engine/text/Tokeniser.h"

namespace {

// One-letter aliases for the class flags keep the expected-flags column short; a word's flags are
// the OR of one bit for each class of unit it holds, plus TU or TH for how it ends.
constexpr uint32_t U = ClassUpper, L = ClassLower, C = ClassCaseless, S = ClassSpace, D = ClassDigit,
                   O = ClassOther;
// TU is set when the word ends in a unit the driver strips, such as "Hello," or "etc.". TH is set
// when it ends in a hyphen after a letter, such as "word-" before a blank.
constexpr uint32_t TU = TrailingUnit, TH = TrailingHyphen;
// SIZE_MAX can never be a real range length, so RangeEnd reads it as "up to End()" rather than
// adding it to a start index.
constexpr size_t whole = SIZE_MAX;

// A text in a block of its own length: nothing follows its last unit.
class Text {
 public:
  // At least one unit is allocated, so an empty source still owns a block. At(0) and End() then
  // both point at its start, and a correct tokeniser reads nothing there.
  explicit Text(const std::u16string& source)
      : size(source.size()), units(new char16_t[source.empty() ? 1 : source.size()]) {
    // No terminator is copied and the block has no room for one, so dereferencing End() is a heap
    // overrun that the sanitizer reports.
    source.copy(units.get(), size);
  }
  // At(size) is the one-past-end pointer. It is valid to form and compare but not to read.
  const char16_t* At(size_t index) const { return units.get() + index; }
  const char16_t* End() const { return At(size); }
  // The end of a range, or of the text for `whole`.
  const char16_t* RangeEnd(size_t start, size_t length) const {
    // For "a..b" with start 0 and length 3, this returns At(3), which points at the 'b'. The unit
    // is outside the range but still inside the text, so lookahead may read it.
    return length == whole ? End() : At(start + length);
  }

 private:
  size_t size;
  // The array form of unique_ptr releases the block with delete[].
  std::unique_ptr<char16_t[]> units;
};

// The block is left uninitialised and is exactly wordBufferUnits long. A write past the word's
// last allowed unit lands outside it.
struct WordBuffer {
  std::unique_ptr<char16_t[]> units{new char16_t[wordBufferUnits]};
  // The string is read up to the first zero unit. Every expected word therefore also checks that
  // the tokeniser ended its output with a terminator, including the empty word.
  std::u16string Word() const { return units.get(); }
};

std::u16string Repeated(char16_t unit, size_t count) { return std::u16string(count, unit); }

// -- TakeWord ---------------------------------------------------------------

struct TakeCase {
  // Used as the gtest parameter name, so it must be unique within its table and made of identifier
  // characters.
  const char* name;
  std::u16string text;
  // Index into text where the range starts.
  size_t rangeStart;
  size_t rangeLength;  // `whole`: to the end of the text
  std::u16string word;
  // Source units consumed. This can differ from the written length: "co-operate" consumes 10 but
  // writes the 11-unit "co--operate".
  size_t consumed;
  // Expected flags, compared for exact equality.
  uint32_t flags;
};

// Lets gtest print a failing parameter by its name instead of a byte dump.
std::ostream& operator<<(std::ostream& os, const TakeCase& c) { return os << c.name; }

class TakeWordCase : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeWordCase, CutsCopiesAndFlags) {
  const TakeCase& c = GetParam();
  const Text text(c.text);
  WordBuffer dst;
  // The junk start value, together with exact equality, shows that TakeWord assigns flags outright
  // rather than OR-ing into what the caller passed.
  uint32_t flags = 0xDEAD;
  // The range end bounds what is taken, while the text end bounds lookahead.
  // PeriodBeforeLetterPastRange keeps "a." as inner because the 'b' past the range is still text.
  const size_t consumed = Tokeniser::TakeWord(dst.units.get(), text.At(c.rangeStart),
                                                text.RangeEnd(c.rangeStart, c.rangeLength), text.End(), flags);
  EXPECT_EQ(dst.Word(), c.word);
  EXPECT_EQ(consumed, c.consumed);
  EXPECT_EQ(flags, c.flags) << std::hex << "flags 0x" << flags << ", expected 0x" << c.flags;
}

// Each row gives the text, the range, the expected word, the units consumed and the flags. For
// example, "co-operate" consumes 10 units and writes "co--operate". A real or non-breaking hyphen
// is written as two hyphens, while a soft hyphen or 0x1F becomes one.
const TakeCase takeCases[] = {
    // Trailing units stay with the word for the driver to strip.
    {"CommaAfterWord", u"Hello, world", 0, whole, u"Hello,", 6, U | L | O | TU},
    {"PeriodBeforeBlank", u"etc. Next", 0, whole, u"etc.", 4, L | O | TU},
    {"PeriodAtTextEnd", u"word.", 0, whole, u"word.", 5, L | O | TU},
    {"ApostropheBeforeBlank", u"a' b", 0, whole, u"a'", 2, L | O | TU},
    {"NoBreakSpaceIsNoBlank", u"a\u00A0 b", 0, whole, u"a\u00A0", 2, L | O | TU},
    {"BracketAfterDigits", u"(12) x", 1, whole, u"12)", 3, D | O | TU},
    // Hyphens in engine form.
    {"RealHyphen", u"co-operate", 0, whole, u"co--operate", 10, L | O},
    {"NonBreakingHyphen", u"co\u2011operate", 0, whole, u"co--operate", 10, L | O},
    {"SoftHyphen", u"co\u00ADoperate", 0, whole, u"co-operate", 10, L | O},
    {"HyphenationPointControl", u"co\u001Foperate", 0, whole, u"co-operate", 10, L | O},
    {"HyphenBeforeBlank", u"word- next", 0, whole, u"word--", 5, L | O | TH},
    {"SoftHyphenAtEnd", u"word\u00AD", 0, whole, u"word-", 5, L | O | TH},
    {"HyphenThenComma", u"word-, x", 0, whole, u"word--,", 6, L | O | TH | TU},
    {"HyphenBeforeLetter", u"-word", 0, whole, u"--word", 5, L | O},
    {"HyphensWithoutLetters", u"-- x", 0, whole, u"----", 2, O},
    // What binds inside a word.
    {"RightQuotationMark", u"don\u2019t", 0, whole, u"don't", 5, L | O},
    {"Apostrophes", u"rock'n'roll", 0, whole, u"rock'n'roll", 11, L | O},
    {"PeriodBeforeDigits", u"kl.10", 0, whole, u"kl.10", 5, L | O | D},
    {"ColonBeforeLetter", u"3:e", 0, whole, u"3:e", 3, D | O | L},
    {"CommaBeforeLetterEnds", u"a,b", 0, whole, u"a", 1, L},
    {"OtherUnitBeforeLetterEnds", u"a\u00A0b", 0, whole, u"a", 1, L},
    {"BlankEnds", u"a b", 0, whole, u"a", 1, L},
    {"TabEnds", u"a\tb", 0, whole, u"a", 1, L},
    {"ZeroEnds", std::u16string(u"ab\0cd", 5), 0, whole, u"ab", 2, L},
    // Runs of periods and colons.
    {"RunOfTwo", u"a..b", 0, whole, u"a..b", 4, L | O},
    {"MixedRunOfTwo", u"a:.b", 0, whole, u"a:.b", 4, L | O},
    {"RunOfThree", u"i...e", 0, whole, u"i...e", 5, L | O},
    {"RunOfFourIsTrailing", u"a....b", 0, whole, u"a.", 2, L | O | TU},
    {"RunOfCommasIsTrailing", u"a,,b", 0, whole, u"a,", 2, L | O | TU},
    {"RunWithDifferentMarksIsTrailing", u"a.,b", 0, whole, u"a.", 2, L | O | TU},
    // A run is taken whole only when its letter lies inside the range.
    {"RunOfTwoLetterPastRange", u"a..b", 0, 3, u"a.", 2, L | O | TU},
    {"RunOfThreeLetterPastRange", u"a...b", 0, 4, u"a.", 2, L | O | TU},
    // A single unit looks past the range at the text.
    {"PeriodBeforeLetterPastRange", u"a.b", 0, 2, u"a.", 2, L | O},
    {"HyphenIsTakenUpToRangeEnd", u"a-b", 0, 2, u"a--", 2, L | O | TH},
    {"StartsInsideText", u"ab cd", 3, whole, u"cd", 2, L},
    // Small letters are taken four at a time: what borders them, inside
    // and at the edges of a group of four.
    {"CapitalInsideSmallLetters", u"abcdEfghi", 0, whole, u"abcdEfghi", 9, U | L},
    {"LowByteOfASmallLetter", u"abc\u2061defgh", 0, whole, u"abc", 3, L},
    {"UnitBelowA", u"abcd`efgh", 0, whole, u"abcd", 4, L},
    {"UnitAboveZ", u"ab{cdefgh", 0, whole, u"ab", 2, L},
    {"DigitsAfterSmallLetters", u"abcdefg12", 0, whole, u"abcdefg12", 9, L | D},
    {"RangeEndInsideAGroup", u"abcdefgh", 0, 6, u"abcdef", 6, L},
    {"TextEndInsideAGroup", u"abcdefg", 2, whole, u"cdefg", 5, L},
    // And eight at a time where the processor compares many units at once.
    {"SmallLettersEightAtATime", u"abcdefghijklmnopq rs", 0, whole, u"abcdefghijklmnopq", 17, L},
    {"AccentedLetterInsideAGroupOfEight", u"abcdefg\u00E1hijklmnop q", 0, whole, u"abcdefg\u00E1hijklmnop", 17, L},
    {"CapitalAfterEightSmallLetters", u"abcdefghIjklmnopqrstu", 0, whole, u"abcdefghIjklmnopqrstu", 21, U | L},
    {"UnitWithTheHighBitInsideAGroupOfEight", u"abcde\uE061ghijk", 0, whole, u"abcde", 5, L},
    {"UnitAboveZInsideAGroupOfEight", u"abcdefg{hijklmn", 0, whole, u"abcdefg", 7, L},
    {"RangeEndInsideAGroupOfEight", u"abcdefghijklmnop", 0, 11, u"abcdefghijk", 11, L},
    // And a range of four to seven units by two groups of four that overlap.
    {"FiveSmallLetters", u"abcde", 0, whole, u"abcde", 5, L},
    {"CapitalWhereTheGroupsOverlap", u"abcDefg", 0, whole, u"abcDefg", 7, U | L},
    {"CapitalInTheSecondGroupOnly", u"abcdeFg", 0, whole, u"abcdeFg", 7, U | L},
    {"UnitWithTheHighBitInTheFirstGroup", u"ab\uE061cd", 0, whole, u"ab", 2, L},
    {"TrailingUnitEndsTheSecondGroup", u"abcde{", 0, whole, u"abcde{", 6, L | O | TU},
    {"RangeOfSevenInALongerText", u"abcdefghij", 0, 7, u"abcdefg", 7, L},
    {"RangeOfFourAfterACapital", u"Abcde fg", 0, 5, u"Abcde", 5, U | L},
    // No word.
    {"EmptyRange", u"ab", 1, 0, u"", 0, 0},
    {"ZeroAtStart", std::u16string(u"\0ab", 3), 0, whole, u"", 0, 0},
    {"EmptyText", u"", 0, whole, u"", 0, 0},
};

// The fourth argument names each instantiated test after its row.
INSTANTIATE_TEST_SUITE_P(Tokeniser, TakeWordCase, testing::ValuesIn(takeCases),
                         [](const testing::TestParamInfo<TakeCase>& info) { return info.param.name; });

// The text ends at the period although the host's memory goes on: the unit
// after it is absent, not a letter.
TEST(TakeWord, AUnitAtTheTextEndIsAbsent) {
  // The literal still holds 'b' and a terminator after the period, but textEnd is memory + 2. The
  // period must therefore count as trailing, unlike PeriodBeforeLetterPastRange, where the text
  // goes on.
  const char16_t memory[] = u"a.b";
  WordBuffer dst;
  uint32_t flags = 0;
  EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), memory, memory + 2, memory + 2, flags), 2u);
  EXPECT_EQ(dst.Word(), u"a.");
  EXPECT_EQ(flags, L | O | TU);

  // flags still holds the first call's result. Getting L | O | TU again relies on TakeWord
  // assigning flags rather than adding to them.
  const char16_t hostWord[] = u"a'";
  EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), hostWord, hostWord + 2, hostWord + 2, flags), 2u);
  EXPECT_EQ(flags, L | O | TU);
}

// A range that a caller lets run past the text's end is read only up to it.
TEST(TakeWord, ARangePastTheTextStopsAtItsEnd) {
  const char16_t memory[] = u"wordmore";
  WordBuffer dst;
  uint32_t flags = 0;
  // The range end, memory + 8, lies past the text end, memory + 4. Only "word" may be taken, and
  // 'm' must not be read as part of it.
  EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), memory, memory + 8, memory + 4, flags), 4u);
  EXPECT_EQ(dst.Word(), u"word");
  EXPECT_EQ(flags, L);
  const char16_t* start = nullptr;
  // start is an output; the parameterised suite checks what it receives.
  EXPECT_EQ(Tokeniser::TakeSuggestWord(dst.units.get(), memory, memory + 8, memory + 4, flags, start), 4u);
  EXPECT_EQ(dst.Word(), u"word");
}

TEST(TakeWord, ALongWordIsCutAfter195UnitsAndTheRestIsTheNextWord) {
  const std::u16string letters = Repeated(u'a', 300);
  const Text text(letters);
  WordBuffer dst;
  uint32_t flags = 0;
  // Of 300 letters, only 195 are consumed. The cut leaves the rest for the next call.
  ASSERT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
  EXPECT_EQ(dst.Word(), letters.substr(0, 195));
  EXPECT_EQ(flags, L);
  // Restarting at unit 195 takes the remaining 105 letters as a word of their own.
  EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(195), text.End(), text.End(), flags), 105u);
  EXPECT_EQ(dst.Word(), letters.substr(0, 105));
}

TEST(TakeWord, TheCapAppliesToTrailingUnitsAndRuns) {
  // The buffer and flags are reused across the scopes below, since each call overwrites both.
  WordBuffer dst;
  uint32_t flags = 0;
  {
    SCOPED_TRACE("a trailing unit as the 195th unit is taken");
    // 194 letters plus the period make exactly 195 units. The period is taken and is trailing
    // because a blank follows it.
    const Text text(Repeated(u'a', 194) + u". x");
    EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 194) + u".");
    EXPECT_EQ(flags, L | O | TU);
  }
  {
    SCOPED_TRACE("a 196th unit is not");
    // With 195 letters the cap is reached before the period. It is left out along with its O and
    // TU bits.
    const Text text(Repeated(u'a', 195) + u". x");
    EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 195));
    EXPECT_EQ(flags, L);
  }
  {
    SCOPED_TRACE("a run whose letter would be the 196th unit is a trailing unit");
    // 193 letters plus ".." plus "b" would put 'b' at unit 196. The run cannot be inner, so only
    // its first period is taken as trailing, giving 194 consumed.
    const Text text(Repeated(u'a', 193) + u"..b");
    EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 194u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 193) + u".");
    EXPECT_EQ(flags, L | O | TU);
  }
  {
    SCOPED_TRACE("a run that ends at the 195th unit is taken");
    // 192 + 2 + 1 = 195 units, so the whole run and its letter fit under the cap.
    const Text text(Repeated(u'a', 192) + u"..b");
    EXPECT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 192) + u"..b");
  }
}

// Every consumed unit a real hyphen: the longest word form fills the buffer
// to its last unit.
TEST(TakeWord, HyphensFillTheWholeBufferAndNoMore) {
  WordBuffer dst;
  uint32_t flags = 0;
  // Each of 195 consumed hyphens, ASCII or U+2011, is written as two units. That makes 390 units.
  for (const char16_t hyphen : {u'-', char16_t(0x2011)}) {
    const Text text(Repeated(hyphen, 300));
    ASSERT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'-', 390));
    EXPECT_EQ(flags, O) << "no letter, so no trailing hyphen";
  }
  // 1 letter plus 194 hyphens consumes 195 units and writes 1 + 388 units. The letter makes the
  // hyphens a trailing hyphen, so TH is set.
  const Text text(u"a" + Repeated(u'-', 194) + u" b");
  ASSERT_EQ(Tokeniser::TakeWord(dst.units.get(), text.At(0), text.End(), text.End(), flags), 195u);
  EXPECT_EQ(dst.Word(), u"a" + Repeated(u'-', 388));
  EXPECT_EQ(flags, L | O | TH);
}

// -- TakeSuggestWord --------------------------------------------------------

class TakeSuggestWordCase : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeSuggestWordCase, TakesTheRangeAsOneWord) {
  const TakeCase& c = GetParam();
  const Text text(c.text);
  WordBuffer dst;
  // As in the TakeWord suite, the junk value shows that flags is assigned rather than OR-ed.
  uint32_t flags = 0xDEAD;
  // Starts null so the check below shows the call writes it, here always the range start.
  const char16_t* start = nullptr;
  const size_t consumed = Tokeniser::TakeSuggestWord(
      dst.units.get(), text.At(c.rangeStart), text.RangeEnd(c.rangeStart, c.rangeLength), text.End(), flags, start);
  EXPECT_EQ(dst.Word(), c.word);
  EXPECT_EQ(consumed, c.consumed);
  EXPECT_EQ(flags, c.flags) << std::hex << "flags 0x" << flags << ", expected 0x" << c.flags;
  EXPECT_EQ(start, text.At(c.rangeStart));
}

// Unlike TakeWord, blanks and inner marks stay inside the word and 0x1F is copied unchanged. A
// trailing hyphen is flagged TU, not TH. A trailing run is cut after its first unit: "ab -."
// becomes "ab " with 3 consumed, and "ab cd.." becomes "ab cd." with 6 consumed.
const TakeCase suggestCases[] = {
    {"TrailingPeriod", u"ab cd.", 0, whole, u"ab cd.", 6, L | S | O | TU},
    {"TrailingRunKeepsItsFirstUnit", u"ab cd..", 0, whole, u"ab cd.", 6, L | S | O | TU},
    {"NoTrailingRun", u"ab cd", 0, whole, u"ab cd", 5, L | S},
    {"InnerRunOfAnyKind", u"ab, cd", 0, whole, u"ab, cd", 6, L | O | S},
    {"BlankOfTrailingRun", u"ab -.", 0, whole, u"ab ", 3, L | S | TU},
    {"TrailingHyphenIsATrailingUnit", u"ab-", 0, whole, u"ab--", 3, L | O | TU},
    {"RealHyphen", u"co-op", 0, whole, u"co--op", 5, L | O},
    {"NonBreakingHyphen", u"co\u2011op", 0, whole, u"co--op", 5, L | O},
    {"SoftHyphen", u"co\u00ADop", 0, whole, u"co-op", 5, L | O},
    {"ControlUnitStaysAsItIs", u"co\u001Fop", 0, whole, u"co\u001Fop", 5, L | O},
    {"RightQuotationMark", u"don\u2019t", 0, whole, u"don't", 5, L | O},
    {"ApostropheFirst", u"'s-x", 0, whole, u"'s--x", 4, O | L},
    {"CaseClasses", u"\u014Auo\u00DF 7", 0, whole, u"\u014Auo\u00DF 7", 6, U | L | C | S | D},
    // The range decides; the text after it does not count.
    {"RunReachesRangeEnd", u"ab cd", 0, 3, u"ab ", 3, L | S | TU},
    {"StartsInsideText", u"xy ab cd", 3, whole, u"ab cd", 5, L | S},
    {"ZeroEndsTheWord", std::u16string(u"ab\0cd", 5), 0, whole, u"ab", 2, L},
    {"ZeroEndsARun", std::u16string(u"ab .\0cd", 7), 0, whole, u"ab ", 3, L | S | TU},
    {"EmptyRange", u"ab", 1, 0, u"", 0, 0},
    {"ZeroAtStart", std::u16string(u"\0ab", 3), 0, whole, u"", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Tokeniser, TakeSuggestWordCase, testing::ValuesIn(suggestCases),
                         [](const testing::TestParamInfo<TakeCase>& info) { return info.param.name; });

TEST(TakeSuggestWord, TheCapApplies) {
  WordBuffer dst;
  uint32_t flags = 0;
  const char16_t* start = nullptr;
  {
    const Text text(Repeated(u'a', 300));
    EXPECT_EQ(Tokeniser::TakeSuggestWord(dst.units.get(), text.At(0), text.End(), text.End(), flags, start), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 195));
    EXPECT_EQ(flags, L);
  }
  {
    SCOPED_TRACE("a letter beyond the cap leaves the run before it trailing");
    // The blank is the 195th unit and 'x' would be the 196th. The blank therefore opens a trailing
    // run, is kept as its first unit, and sets TU.
    const Text text(Repeated(u'a', 194) + u" x");
    EXPECT_EQ(Tokeniser::TakeSuggestWord(dst.units.get(), text.At(0), text.End(), text.End(), flags, start), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'a', 194) + u" ");
    EXPECT_EQ(flags, L | S | TU);
  }
  {
    SCOPED_TRACE("hyphens before a letter take the buffer to its last unit");
    // 194 hyphens written double make 388 units. Adding 'b' gives 389 units from 195 consumed.
    const Text text(Repeated(u'-', 194) + u"b");
    EXPECT_EQ(Tokeniser::TakeSuggestWord(dst.units.get(), text.At(0), text.End(), text.End(), flags, start), 195u);
    EXPECT_EQ(dst.Word(), Repeated(u'-', 388) + u"b");
    EXPECT_EQ(flags, O | L);
  }
  {
    SCOPED_TRACE("a trailing run of hyphens is copied, then cut after its first");
    // The 299 hyphens form one trailing run, so only the first counts. That gives 2 consumed, with
    // the hyphen written double as "b--".
    const Text text(u"b" + Repeated(u'-', 299));
    EXPECT_EQ(Tokeniser::TakeSuggestWord(dst.units.get(), text.At(0), text.End(), text.End(), flags, start), 2u);
    EXPECT_EQ(dst.Word(), u"b--");
    EXPECT_EQ(flags, L | O | TU);
  }
}

// -- SkipSeparators ---------------------------------------------------------

// A session's carry-over, skipped on as the check driver does.
struct SessionTokeniser {
  // The state outlives each call. A Tokeniser is built per skip over this same CarryOver, so the
  // previous word and sentence state carry from one skip to the next only through it.
  CarryOver carryOver;
  const char16_t* SkipSeparators(const char16_t* first, const char16_t* last, const char16_t* textEnd) {
    return Tokeniser(carryOver).SkipSeparators(first, last, textEnd);
  }
  void SetPreviousWordForTest(const char16_t* word) { carryOver.SetPreviousWordForTest(word); }
  const char16_t* PreviousWord() const { return carryOver.PreviousWord(); }
  int16_t SentenceState() const { return carryOver.SentenceState(); }
};


struct SkipCase {
  const char* name;
  std::u16string text;
  size_t first;
  size_t rangeLength;  // from first; `whole`: to the end of the text
  // Index, within the whole text, of the pointer SkipSeparators returns.
  size_t result;       // index of the returned position
  // Whether the skip clears the previous word. Blanks, tabs and zero units leave it, while any
  // other separator passed clears it.
  bool emptiesPreviousWord;
  // Expected sentence state. In these rows it is 1 only after '!', '?' or '.'.
  int16_t sentenceState;
};

std::ostream& operator<<(std::ostream& os, const SkipCase& c) { return os << c.name; }

class SkipSeparatorsCase : public testing::TestWithParam<SkipCase> {};

TEST_P(SkipSeparatorsCase, FindsTheNextWordAndKeepsTheSessionState) {
  const SkipCase& c = GetParam();
  const Text text(c.text);
  SessionTokeniser session;
  // Priming the session with a non-empty word makes a clearing skip visible.
  session.SetPreviousWordForTest(u"word");
  const char16_t* result = session.SkipSeparators(text.At(c.first), text.RangeEnd(c.first, c.rangeLength), text.End());
  EXPECT_EQ(result - text.At(0), static_cast<ptrdiff_t>(c.result));
  // PreviousWord is read as a terminated string, so "cleared" means its first unit is zero.
  EXPECT_EQ(std::u16string(session.PreviousWord()), c.emptiesPreviousWord ? u"" : u"word");
  EXPECT_EQ(session.SentenceState(), c.sentenceState);
}

// For " ! y" the skip returns 3, at 'y', clears the word and sets state 1. In the apostrophe rows,
// " 's-x" stops on the apostrophe at 1 because letter then ASCII hyphen follow. " 'sx" and the
// U+2011 case pass it and return 2.
const SkipCase skipCases[] = {
    {"Blank", u" world", 0, whole, 1, false, 0},
    {"Tab", u"\t\tworld", 0, whole, 2, false, 0},
    {"ZeroAmongBlanks", std::u16string(u" \0 x", 4), 0, whole, 3, false, 0},
    {"OnALetter", u"word", 0, whole, 0, false, 0},
    {"OnADigit", u"7 x", 0, whole, 0, false, 0},
    {"Comma", u", world", 0, whole, 2, true, 0},
    {"NoBreakSpace", u"\u00A0x", 0, whole, 1, true, 0},
    {"Hyphen", u"-word", 0, whole, 1, true, 0},
    {"ExclamationMark", u" ! y", 0, whole, 3, true, 1},
    {"QuestionMark", u"? y", 0, whole, 2, true, 1},
    {"Period", u". y", 0, whole, 2, true, 1},
    {"RunOfPeriods", u"...b", 0, whole, 3, true, 1},
    {"Colon", u": y", 0, whole, 2, true, 0},
    {"SeparatorsOnly", u" , ", 0, whole, 3, true, 0},
    {"BlanksOnly", u"   x", 0, 3, 3, false, 0},
    {"EmptyRange", u". x", 0, 0, 0, false, 0},
    {"StopsAtRangeEnd", u" . x", 0, 1, 1, false, 0},
    {"BlankBeforeAWordPastTheRange", u" x", 0, 1, 1, false, 0},
    {"BlankAtTheTextsEnd", u" ", 0, whole, 1, false, 0},
    {"BlankBeforeAComma", u" ,x", 0, whole, 2, true, 0},
    {"OnALetterPastTheRange", u"x", 0, 0, 0, false, 0},
    // An apostrophe before a letter and a hyphen opens the word.
    {"ApostropheBeforeLetterAndHyphen", u" 's-x", 0, whole, 1, true, 0},
    {"QuotationMarkBeforeLetterAndHyphen", u" \u2019s-x", 0, whole, 1, true, 0},
    {"ApostropheAtRangeStart", u"'s-x", 0, whole, 0, true, 0},
    {"ApostropheWithoutHyphen", u" 'sx", 0, whole, 2, true, 0},
    {"ApostropheBeforeNonBreakingHyphen", u" 's\u2011x", 0, whole, 2, true, 0},
    {"ApostropheNotPassed", u"'s-x", 1, whole, 1, false, 0},
    {"ApostropheAtRangeEnd", u" 's-x", 0, 2, 2, true, 0},
    {"HyphenPastRange", u" 's-x", 0, 3, 1, true, 0},
    {"HyphenPastText", u" 's", 0, whole, 2, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Tokeniser, SkipSeparatorsCase, testing::ValuesIn(skipCases),
                         [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// The check driver's walk over a range: skip, take, go on after the word.
struct Walked {
  std::u16string word;
  // The value seen right after the skip and before the walk stores the new word.
  std::u16string previousWordBefore;  // after the skip that led to the word
  int16_t sentenceStateBefore;
};

// The walk alternates skip and take, stopping when a take consumes nothing. For each word it
// records the state the skip left, then stores that word as the previous one.
std::vector<Walked> Walk(SessionTokeniser& session, const std::u16string& units) {
  const Text text(units);
  std::vector<Walked> words;
  WordBuffer dst;
  const char16_t* cur = text.At(0);
  // Starting at 0 makes the first skip begin at the text start.
  size_t g = 0;
  for (;;) {
    // Resuming after the consumed units, not the written length, keeps doubled hyphens from
    // shifting the position.
    cur = session.SkipSeparators(cur + g, text.End(), text.End());
    uint32_t flags = 0;
    g = Tokeniser::TakeWord(dst.units.get(), cur, text.End(), text.End(), flags);
    if (g == 0) break;
    words.push_back({dst.Word(), session.PreviousWord(), session.SentenceState()});
    session.SetPreviousWordForTest(dst.units.get());
  }
  return words;
}

// Only a blank lies between "Hello," and "world", so the previous word survives. Before "y" the
// '!' clears it and sets state 1.
TEST(SkipSeparators, AWalkKeepsThePreviousWordAcrossBlanksOnly) {
  SessionTokeniser session;
  const std::vector<Walked> words = Walk(session, u"Hello, world x ! y");
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[1].word, u"world");
  EXPECT_EQ(words[1].previousWordBefore, u"Hello,") << "the comma went with the word";
  EXPECT_EQ(words[2].previousWordBefore, u"world");
  EXPECT_EQ(words[3].word, u"y");
  EXPECT_EQ(words[3].previousWordBefore, u"");
  EXPECT_EQ(words[3].sentenceStateBefore, 1);
}

// The period goes with "etc.", so the following skip passes only a blank and the state stays 0.
TEST(SkipSeparators, APeriodTakenWithItsWordLeavesTheSentenceState) {
  SessionTokeniser session;
  std::vector<Walked> words = Walk(session, u"etc. Next");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].word, u"etc.");
  EXPECT_EQ(words[1].previousWordBefore, u"etc.");
  EXPECT_EQ(words[1].sentenceStateBefore, 0);

  // The skip only ever sets it: what an earlier skip set stays.
  words = Walk(session, u"! etc. Next");
  // The same session is walked again, so its carry-over starts from the first walk's end. The '!'
  // then sets the state to 1 before "etc.".
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].sentenceStateBefore, 1);
}

TEST(SkipSeparators, AWalkCutsWordsAsTheDriverSeesThem) {
  SessionTokeniser session;
  std::vector<std::u16string> cut;
  // "a....b" yields "a." and the skip passes the other three periods to reach "b". The apostrophe
  // opens "'s--x" but is skipped before "sx". The hyphen is skipped before "word". The 300 letters
  // split into 195 and 105.
  for (const Walked& w : Walk(session, u"a....b 's-x 'sx -word " + Repeated(u'a', 300))) cut.push_back(w.word);
  const std::vector<std::u16string> expected = {u"a.", u"b", u"'s--x", u"sx", u"word", Repeated(u'a', 195),
                                                Repeated(u'a', 105)};
  EXPECT_EQ(cut, expected);
}

// Checks of one session run at once and all write its carry-over state; the
// thread sanitizer reports any store that is not atomic.
TEST(SkipSeparators, ConcurrentSkipsOfOneSession) {
  SessionTokeniser session;
  session.SetPreviousWordForTest(u"word");
  const Text text(u", . ! ? x");
  constexpr int threads = 4;
  // The barrier releases all four workers together so their skips overlap on the one carry-over.
  std::barrier start(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      start.arrive_and_wait();
      for (int i = 0; i < 2000; ++i) {
        // In ", . ! ? x", 'x' sits at index 8. Returning ends only this worker after its first
        // failure.
        if (session.SkipSeparators(text.At(0), text.End(), text.End()) != text.At(8)) {
          ADD_FAILURE() << "the skip did not reach the word";
          return;
        }
        (void)session.SentenceState();
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  // Every skip passes a comma and a period, so the word ends empty and the state ends at 1.
  EXPECT_EQ(session.PreviousWord()[0], 0);
  EXPECT_EQ(session.SentenceState(), 1);
}

}  // namespace
