/*
 * Checks the text notation of flag words, codes and entries in both directions: ParseFlagWord and
 * FormatFlagWord convert between text and a 16-bit value for the high or the low word. A code
 * joins a high and a low word with '/' into 32 bits, the high word in the upper half. An entry is
 * a code with two optional penalties. Refused text throws LexiconInputError, whose message quotes
 * the offending word and names the rule it breaks.
 */
#include "tools/lexicon-writer/FlagNotation.h"

#include <gtest/gtest.h>

#include "tools/lexicon-writer/LexiconInputError.h"

namespace {

// text is the canonical form, so FormatFlagWord must return it character for character, not just
// something that parses back to value.
struct WordCase {
  const char* text;  // canonical notation
  FlagWordSide side;
  uint16_t value;
};

// Values that no letters can spell are written as 0x with four hex digits, and the word 0 stands
// for value zero in the high word.
const WordCase wordCases[] = {
    {"0", FlagWordSide::High, 0x0000},
    {"WI", FlagWordSide::High, 0x0105},
    {"N", FlagWordSide::High, 0x0001},
    {"J", FlagWordSide::High, 0x0002},
    {"V", FlagWordSide::High, 0x0003},
    {"U", FlagWordSide::High, 0x0004},
    {"G", FlagWordSide::High, 0x0007},
    {"Ne", FlagWordSide::High, 0x0009},
    {"Va", FlagWordSide::High, 0x003B},
    {"Nn", FlagWordSide::High, 0x0011},
    {"Nt", FlagWordSide::High, 0x0019},
    {"Ns", FlagWordSide::High, 0x0021},
    {"Nu", FlagWordSide::High, 0x0029},
    {"Np", FlagWordSide::High, 0x0031},
    {"NAP", FlagWordSide::High, 0x00C1},
    {"NeIB", FlagWordSide::High, 0x0309},
    {"NEO", FlagWordSide::High, 0x0C01},
    {"NX", FlagWordSide::High, 0x4001},
    {"NI-", FlagWordSide::High, 0x1101},
    {"J+", FlagWordSide::High, 0x2002},
    {"N-+", FlagWordSide::High, 0x3001},
    {"e", FlagWordSide::High, 0x0008},
    {"I", FlagWordSide::High, 0x0100},
    {"0x8105", FlagWordSide::High, 0x8105},  // 0x8000 has no letter in the high word
    {"0x0006", FlagWordSide::High, 0x0006},  // nor has category 6
    {"N!", FlagWordSide::Low, 0x1001},
    {"W=", FlagWordSide::Low, 0x8005},
    {"J!+=", FlagWordSide::Low, 0xB002},
    {"Vt", FlagWordSide::Low, 0x001B},
    {"AIX", FlagWordSide::Low, 0x4140},
};

// Parses text to value and formats value to text, so every row checks both directions.
TEST(FlagNotation, FlagWordsReadAndWriteBothWays) {
  for (const WordCase& c : wordCases) {
    EXPECT_EQ(ParseFlagWord(c.text, c.side), c.value) << c.text;
    EXPECT_EQ(FormatFlagWord(c.value, c.side), c.text) << c.text;
  }
}

// Parsing is looser than formatting: "NeBI" and "NIB" are accepted, and "NeBI" formats back as
// "NeIB". Decimal, 0x or 0X numbers and the empty word (0) are accepted as well.
TEST(FlagNotation, AcceptsModifiersInAnyOrderNumbersAndTheEmptyWord) {
  EXPECT_EQ(ParseFlagWord("NeBI", FlagWordSide::High), 0x0309);
  EXPECT_EQ(ParseFlagWord("NIB", FlagWordSide::High), 0x0301);
  EXPECT_EQ(ParseFlagWord("NX+-", FlagWordSide::High), 0x7001);
  EXPECT_EQ(ParseFlagWord("", FlagWordSide::Low), 0);
  EXPECT_EQ(ParseFlagWord("261", FlagWordSide::High), 0x0105);
  EXPECT_EQ(ParseFlagWord("0x0105", FlagWordSide::High), 0x0105);
  EXPECT_EQ(ParseFlagWord("0XFFFF", FlagWordSide::High), 0xFFFF);
}

// An omitted half is zero: "WI" leaves the low word 0 and "/N!" leaves the high word 0.
// FormatFlagCode writes "/low" only when the low word is non-zero.
TEST(FlagNotation, CodesAndEntries) {
  EXPECT_EQ(ParseFlagCode("WI"), 0x01050000u);
  EXPECT_EQ(ParseFlagCode("NeBI/W"), 0x03090005u);
  EXPECT_EQ(ParseFlagCode("/N!"), 0x00001001u);
  EXPECT_EQ(ParseFlagCode("0x0105/0x8001"), 0x01058001u);
  EXPECT_EQ(FormatFlagCode(0x03090005), "NeIB/W");
  EXPECT_EQ(FormatFlagCode(0x01050000), "WI");
  // Low category 6 marks an OrEntry, so both halves are written as numbers.
  EXPECT_EQ(FormatFlagCode(0x0000002E), "0x0000/0x002E");  // an OrEntry has no notation

  // A penalty may be as large as 65535. A bare code leaves both penalties at 0.
  const FlagTableEntry entry = ParseFlagEntry("NI-/N! 3 65535");
  EXPECT_EQ(entry.code, 0x11011001u);
  EXPECT_EQ(entry.penaltyA, 3);
  EXPECT_EQ(entry.penaltyB, 65535);
  const FlagTableEntry plain = ParseFlagEntry("WI");
  EXPECT_EQ(plain.code, 0x01050000u);
  EXPECT_EQ(plain.penaltyA, 0);
  EXPECT_EQ(plain.penaltyB, 0);
}

struct FaultCase {
  const char* text;
  const char* message;
};

// Each text must throw, and the message is compared exactly. ADD_FAILURE lets the loop go on to
// the next case. In "N/N-" the message quotes only the faulty half, "N-".
TEST(FlagNotation, RefusesWhatIsNoFlagWordAndSaysWhy) {
  const FaultCase codeFaults[] = {
      {"NQ", "flag word \"NQ\": unknown letter 'Q'"},
      {"IN", "flag word \"IN\": the category letter 'N' must come first"},
      {"NIe", "flag word \"NIe\": the subcategory letter 'e' must follow the category letter"},
      {"NII", "flag word \"NII\": the modifier 'I' is given twice"},
      {"N-I", "flag word \"N-I\": the modifier 'I' must come before the marks"},
      {"N--", "flag word \"N--\": the mark '-' is given twice"},
      {"N!", "flag word \"N!\": '!' is a mark of the low word"},
      {"N=", "flag word \"N=\": '=' is a mark of the low word"},
      {"N/N-", "flag word \"N-\": '-' marks the high word; 0x1000 is '!' in the low word"},
      {"0x10000", "flag word \"0x10000\": not a number from 0 to 0xFFFF"},
      {"12a", "flag word \"12a\": not a number from 0 to 0xFFFF"},
      {"N/6", "flag word \"6\": category 6 in the low word makes an OrEntry; write it as \"or TAKE NEXT\""},
      {"N/W/J", "analysis code \"N/W/J\": more than one '/'"},
  };
  for (const FaultCase& c : codeFaults) {
    try {
      ParseFlagCode(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const LexiconInputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }

  // An entry has either one field or three; any other count is refused before the penalties are
  // read.
  const FaultCase entryFaults[] = {
      {"NI 3", "an entry is CODE, or CODE PENALTY_A PENALTY_B, not \"NI 3\""},
      {"NI 3 4 5", "an entry is CODE, or CODE PENALTY_A PENALTY_B, not \"NI 3 4 5\""},
      {"NI 3 65536", "penalty \"65536\" is no number from 0 to 65535"},
      {"NI -1 0", "penalty \"-1\" is no number from 0 to 65535"},
  };
  for (const FaultCase& c : entryFaults) {
    try {
      ParseFlagEntry(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const LexiconInputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
