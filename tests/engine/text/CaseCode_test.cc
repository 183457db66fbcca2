// Case codes of words, re-casing by a code and the case-blind comparison of
// the repeated-word test. Words sit in heap blocks of their exact length, so
// the sanitizer build sees a read or write past a terminator.
#include "engine/text/CaseCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/CharClassTable.h"
#include "engine/text/Tokeniser.h"

// Named as well: the tokeniser's tests have the same one-letter class
// names, and a unity build compiles both files as one.
namespace caseCodeTest {
namespace {

constexpr uint32_t U = ClassUpper, L = ClassLower, C = ClassCaseless, D = ClassDigit, O = ClassOther;

std::unique_ptr<char16_t[]> Exact(const std::u16string& word) {
  std::unique_ptr<char16_t[]> copy(new char16_t[word.size() + 1]);
  word.copy(copy.get(), word.size());
  copy[word.size()] = 0;
  return copy;
}

struct CodeCase {
  std::u16string word;
  uint32_t flags;  // as the word copy reports them
  int16_t sentenceState;
  uint16_t code;
};

TEST(ComputeCaseCode, FromTheFirstUnitTheClassesAndTheSentenceStart) {
  const CodeCase cases[] = {
      {u"word", L, 0, CaseCodePlain},
      {u"Word", U | L, 0, CaseCodeCapitalised},
      {u"WORD", U, 0, CaseCodeAllCaps},
      {u"A", U, 0, CaseCodeAllCaps},
      {u"wORD", U | L, 0, CaseCodeInnerCaps},
      {u"3D", D | U, 0, CaseCodeInnerCaps},
      {u"\u00DFA", C | U, 0, CaseCodeInnerCaps},
      {u"123", D, 0, CaseCodePlain},
      {u"\u014Auolla", U | L, 0, CaseCodeCapitalised},
      {u"\u0178", U, 0, CaseCodeAllCaps},
      {u"Word.", U | L | O | TrailingUnit, 0, CaseCodeCapitalised},
      {u"WORD--", U | O | TrailingHyphen, 0, CaseCodeAllCaps},
      {u"", 0, 0, CaseCodePlain},
      // At a sentence start a lower-case first letter counts as a capital.
      {u"word", L, 1, CaseCodeCapitalised},
      {u"wORD", U | L, 1, CaseCodeInnerCaps | CaseCodeCapitalised},
      {u"Word", U | L, 1, CaseCodeCapitalised},
      {u"WoRD", U | L, 1, CaseCodeCapitalised},
      {u"WORD", U, 1, CaseCodeAllCaps},
      {u"123", D, 1, CaseCodeAllCaps},
      {u"word", L, -1, CaseCodeCapitalised},
      // The classes come from the flags, not from the units after the first.
      {u"Abc", U, 0, CaseCodeAllCaps},
      {u"abc", U | L, 0, CaseCodeInnerCaps},
  };
  for (const CodeCase& c : cases) {
    const auto word = Exact(c.word);
    EXPECT_EQ(ComputeCaseCode(word.get(), c.flags, c.sentenceState), c.code)
        << "word \"" << testing::PrintToString(c.word) << "\", flags 0x" << std::hex << c.flags
        << ", sentence state " << std::dec << c.sentenceState;
  }
}

TEST(ApplyCaseCode, ReCasesInPlace) {
  const struct {
    uint16_t code;
    std::u16string word;
    std::u16string expected;
  } cases[] = {
      {CaseCodeAllCaps, u"abc", u"ABC"},
      {CaseCodeAllCaps, u"Abc", u"ABC"},
      {CaseCodeAllCaps, u"\u00F8\u00DFx--y\u00FF", u"\u00D8\u00DFX--Y\u0178"},
      {CaseCodeInnerCaps | CaseCodeCapitalised, u"abc", u"Abc"},
      {CaseCodeCapitalised, u"abc", u"Abc"},
      {CaseCodeCapitalised, u"aBC", u"ABC"},
      {CaseCodeCapitalised, u"\u014Buolla", u"\u014Auolla"},
      {CaseCodeCapitalised, u"\u00DFa", u"\u00DFa"},
      {CaseCodeInnerCaps, u"abc", u"abc"},
      {CaseCodePlain, u"abc", u"abc"},
      {CaseCodePlain, u"ABC", u"ABC"},
      {CaseCodeAllCaps, u"", u""},
      {CaseCodeCapitalised, u"", u""},
  };
  for (const auto& c : cases) {
    const auto word = Exact(c.word);
    ApplyCaseCode(c.code, word.get());
    EXPECT_EQ(std::u16string(word.get()), c.expected)
        << "code 0x" << std::hex << c.code << " on " << testing::PrintToString(c.word);
  }
}

TEST(WideCompareNoCase, EqualIgnoringCaseElseTheDifferenceOfTheUnits) {
  const struct {
    std::u16string a, b;
    int result;
  } cases[] = {
      {u"word", u"word", 0},
      {u"word", u"WORD", 0},
      {u"Word", u"wORD", 0},
      {u"co--op", u"CO--OP", 0},
      {u"\u014B\u00FF", u"\u014A\u0178", 0},
      {u"", u"", 0},
      {u"abc", u"abd", 'c' - 'd'},
      {u"abd", u"ABC", 'd' - 'C'},
      {u"word", u"words", -'s'},
      {u"words", u"WORD", 's'},
      {u"", u"a", -'a'},
      {u"\u00F8", u"o", 0x00F8 - 'o'},
      {u"\u00DF", u"SS", 0x00DF - 'S'},
      {u"word.", u"word", '.'},
  };
  for (const auto& c : cases) {
    const auto a = Exact(c.a), b = Exact(c.b);
    EXPECT_EQ(WideCompareNoCase(a.get(), b.get()), c.result)
        << testing::PrintToString(c.a) << " against " << testing::PrintToString(c.b);
  }
}

}  // namespace
}  // namespace caseCodeTest
