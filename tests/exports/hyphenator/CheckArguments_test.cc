// HyphenatorCheck's argument checks, each in its place in the order: the
// first failing check decides the result, and nothing is written.
#include <gtest/gtest.h>

#include "tests/exports/HyphenatorSession.h"
#include "tests/support/MappedPages.h"

namespace {

// Adds nothing to HyphenatorSession; each test here opens its own lexicon before it calls Check.
class HyphenatorCheckArguments : public HyphenatorSession {};

// The cases follow the order of the checks. Where a case sets two faults, the expected result
// shows which check runs first: a bad instance id with two lexicons gets the id's 0x00810002
// rather than ResultBadArgument.
TEST_F(HyphenatorCheckArguments, EachCheckInItsOrder) {
  // One open lexicon gives the instance a valid lexicon id, so only the field that a case spoils
  // can fail the call.
  OpenOrFail(PutLexicon("[patterns]\na1b\n", {{u"kala"}}));
  // Page 0 can be neither read nor written, and page 1 can only be read. Their addresses serve as
  // the unreadable and unwritable pointers below.
  MappedPages pages({MappedPages::Access::None, MappedPages::Access::ReadOnly});
  auto* unreadable = pages.As<char16_t>(0);
  auto* readOnly = pages.As<char16_t>(1);

  struct Case {
    const char* what;
    // Added to the open instance id. A delta of 30 lands past the 23 slots of the instance table,
    // so the id is refused.
    int32_t instanceDelta = 0;
    bool nullInput = false, nullOutput = false, unreadableInput = false, readOnlyOutput = false;
    bool nullLexicons = false, unreadableLexicons = false;
    uint32_t lexiconCount = 1;
    int32_t lexiconDelta = 0;
    bool nullWord = false, nullCodes = false, nullChanges = false;
    // The capacity the call is told. The default of 8 matches the codes and changes arrays, and
    // 513 is refused.
    uint32_t count = 8;
    bool unreadableWord = false, readOnlyCodes = false, readOnlyChanges = false;
    uint32_t result;
  };
  // The mixed cases fix the order. A null word with a foreign lexicon id still gets 0x00830002, so
  // the id is checked before the word. A count of 0 returns 6 before the unreadable word is read,
  // while 513 with the same word is refused.
  const Case cases[] = {
      {.what = "no input", .nullInput = true, .result = ResultBadArgument},
      {.what = "no output", .nullOutput = true, .result = ResultBadArgument},
      {.what = "input unreadable", .unreadableInput = true, .result = ResultBadArgument},
      {.what = "output read-only and empty: no break codes", .readOnlyOutput = true, .result = ResultBadArgument},
      {.what = "no lexicons, before the id", .instanceDelta = 30, .nullLexicons = true, .result = ResultBadArgument},
      {.what = "lexicons unreadable", .instanceDelta = 30, .unreadableLexicons = true, .result = ResultBadArgument},
      {.what = "bad id before the count", .instanceDelta = 30, .lexiconCount = 2, .result = 0x00810002},
      {.what = "two lexicons", .lexiconCount = 2, .lexiconDelta = 1, .result = ResultBadArgument},
      {.what = "no lexicon", .lexiconCount = 0, .result = ResultBadArgument},
      {.what = "another lexicon id", .lexiconDelta = 1, .nullWord = true, .result = 0x00830002},
      {.what = "no word", .nullWord = true, .count = 0, .result = ResultBadArgument},
      {.what = "no break codes", .nullCodes = true, .result = ResultBadArgument},
      {.what = "no change buffer", .nullChanges = true, .result = ResultBadArgument},
      {.what = "count 513", .count = 513, .unreadableWord = true, .result = ResultBadArgument},
      {.what = "count 0", .count = 0, .unreadableWord = true, .result = 6},
      {.what = "word unreadable", .unreadableWord = true, .result = ResultBadArgument},
      {.what = "break codes read-only", .readOnlyCodes = true, .result = ResultBadArgument},
      {.what = "change buffer read-only", .readOnlyChanges = true, .result = ResultBadArgument},
      {.what = "all well", .result = ResultOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A delta of 1 names an id that this instance never opened.
    int32_t lexicons[] = {lexicon + c.lexiconDelta};
    HyphenInput input{u"kala", lexicons, c.lexiconCount};
    if (c.nullLexicons) input.lexicons = nullptr;
    if (c.unreadableLexicons) input.lexicons = reinterpret_cast<const int32_t*>(unreadable);
    if (c.nullWord) input.word = nullptr;
    if (c.unreadableWord) input.word = unreadable;
    uint32_t codes[8];
    // Sentinels go in every slot, so the checks after the call can tell whether a refused call
    // wrote anything.
    std::fill(std::begin(codes), std::end(codes), untouchedCode);
    char16_t changes[8];
    std::fill(std::begin(changes), std::end(changes), untouchedUnit);
    // The real arrays hold 8 entries whatever count the case tells the call.
    HyphenOutput output{codes, changes, c.count, untouchedCase};
    if (c.nullCodes) output.breakCodes = nullptr;
    if (c.readOnlyCodes) output.breakCodes = reinterpret_cast<uint32_t*>(readOnly);
    if (c.nullChanges) output.changeBuffer = nullptr;
    if (c.readOnlyChanges) output.changeBuffer = readOnly;
    const HyphenInput* in = c.nullInput ? nullptr : &input;
    if (c.unreadableInput) in = reinterpret_cast<const HyphenInput*>(unreadable);
    HyphenOutput* out = c.nullOutput ? nullptr : &output;
    // A read-only page can still be read, so the call reads it as a record before any write. The
    // case's name gives the reason it is refused.
    if (c.readOnlyOutput) out = reinterpret_cast<HyphenOutput*>(readOnly);
    EXPECT_EQ(Hyphenator().Check(instance + c.instanceDelta, in, out), c.result);
    // A successful call may write its results, so only refused calls are held to leaving the
    // output alone.
    if (c.result == ResultOk) continue;
    EXPECT_EQ(codes[0], untouchedCode);
    EXPECT_EQ(changes[0], untouchedUnit);
    EXPECT_EQ(output.caseClass, untouchedCase);
  }
}

// The output record passes a read probe: the checks before the first write
// into it come out as for any record, and the one field the call writes
// into it, the case class, which only the pattern road writes, ends the
// call with ResultBadArgument before anything is written.
TEST_F(HyphenatorCheckArguments, AReadOnlyOutputRecordIsReadUntilItIsWritten) {
  OpenOrFail(PutLexicon("[patterns]\na1b\n", {{u"kala"}}));
  uint32_t codes[8];
  char16_t changes[8];
  MappedPages page({MappedPages::Access::ReadWrite});
  ASSERT_TRUE(page.Mapped());
  *page.As<HyphenOutput>() = HyphenOutput{codes, changes, 8, untouchedCase};
  // From here on the record itself is read-only, while the codes and changes arrays it points to
  // stay writable on the stack.
  page.Protect(0, MappedPages::Access::ReadOnly);

  struct Case {
    const char* what;
    int32_t instanceDelta, lexiconDelta;
    const char16_t* word;
    uint32_t result;
    bool codesWritten, changesWritten;
  };
  const Case cases[] = {
      {"bad instance id", 30, 0, u"kala", 0x00810002, false, false},
      {"another lexicon id", 0, 1, u"kala", 0x00830002, false, false},
      {"the dictionary's word: the record is not written", 0, 0, u"kala", ResultOk, true, true},
      {"a word outside the letter table: the record is not written", 0, 0, u"ka1a", ResultOk, false, true},
      {"a word for the patterns, which write the case class", 0, 0, u"abab", ResultBadArgument, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These are reset for each case, because the dictionary case writes into both arrays.
    std::fill(std::begin(codes), std::end(codes), untouchedCode);
    std::fill(std::begin(changes), std::end(changes), untouchedUnit);
    int32_t lexicons[] = {lexicon + c.lexiconDelta};
    const HyphenInput input{c.word, lexicons, 1};
    EXPECT_EQ(Hyphenator().Check(instance + c.instanceDelta, &input, page.As<HyphenOutput>()), c.result);
    EXPECT_EQ(codes[0] != untouchedCode, c.codesWritten);
    EXPECT_EQ(changes[0] != untouchedUnit, c.changesWritten);
    // The case class keeps its sentinel in every case, including the pattern word whose call is
    // refused.
    EXPECT_EQ(page.As<HyphenOutput>()->caseClass, untouchedCase);
  }
}

}  // namespace
