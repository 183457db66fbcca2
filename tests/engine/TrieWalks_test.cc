// The match walk and the tolerant walk over loaded tries: hyphen marks,
// case, the order of the tolerant walk's paths, and the stored-form
// buffer's bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TrieSearch.h"
#include "tests/engine/WalkLexicons.h"

namespace {

enum class Match { None, Plain, WordHyphen, StoredHyphen };

Match Classify(uint32_t r) {
  if (r == 0) return Match::None;
  if ((r & MatchMarkStoredHyphen) != 0) return Match::StoredHyphen;
  if ((r & MatchMarkWordHyphen) != 0) return Match::WordHyphen;
  return Match::Plain;
}

struct MatchCase {
  std::vector<std::u16string> stored;
  std::u16string word;
  Match expected;
};

class TrieWalks : public WalkTest {
 protected:
  MainLexicon& Lexicon(const std::vector<std::u16string>& words) {
    std::vector<FlaggedWord> flagged;
    for (const std::u16string& word : words) flagged.push_back({word});
    return AddLexicon(flagged);
  }
};

TEST_F(TrieWalks, MatchWalkMarksHyphenDifferences) {
  const MatchCase cases[] = {
      {{u"abc"}, u"abc", Match::Plain},
      {{u"abc"}, u"Abc", Match::None},  // case variants are the driver's
      {{u"abc"}, u"ab-c", Match::WordHyphen},
      {{u"abc"}, u"ab--c", Match::None},
      {{u"ab-c"}, u"abc", Match::Plain},  // a stored hyphenation point may be absent
      {{u"ab--c"}, u"abc", Match::StoredHyphen},
      {{u"ab--c"}, u"ab-c", Match::StoredHyphen},
      {{u"ab--c"}, u"ab--c", Match::Plain},
      // Two missing real hyphens must not add up to a plain result.
      {{u"a--b--c"}, u"abc", Match::StoredHyphen},
      {{u"a--b--c"}, u"a--b--c", Match::Plain},
      // A plain path wins over a marked one found first.
      {{u"ab--c", u"abc"}, u"abc", Match::Plain},
      // The first letter's entry decides; the rest under another letter is not seen.
      {{u"bc"}, u"abc", Match::None},
      {{u"bc"}, u"bc", Match::Plain},
      {{u"Bc"}, u"Bc", Match::Plain},  // outside a to z from the root
  };
  for (const MatchCase& c : cases) {
    context.callListCount = 0;
    MainLexicon& lexicon = Lexicon(c.stored);
    EXPECT_EQ(Classify(Verify(lexicon, c.word)), c.expected)
        << std::string(c.word.begin(), c.word.end()) << " against " << std::string(c.stored[0].begin(), c.stored[0].end());
  }
}

TEST_F(TrieWalks, TolerantWalkSpellsTheStoredForm) {
  struct LookupCase {
    std::vector<std::u16string> stored;
    std::u16string word;
    std::u16string form;
  };
  const LookupCase cases[] = {
      {{u"abc"}, u"abc", u"abc"},
      {{u"abc"}, u"Abc", u"abc"},
      {{u"abc"}, u"ABC", u"abc"},
      {{u"ab-c"}, u"ABC", u"ab-c"},
      {{u"ab--c"}, u"abc", u"ab--c"},
      {{u"abc"}, u"ab-c", u"abc"},  // the word's hyphen that the lexicon lacks is dropped
      {{u"abc", u"ab-c"}, u"abc", u"abc"},  // letter by letter wins over a stored hyphen
      {{u"Abc", u"abc"}, u"abc", u"Abc"},   // the upper-case form where the lexicon has it
      {{u"x\u00FF"}, u"X\u0178", u"x\u00FF"},  // U+0178 sorts after its lower case
      {{u"x\u0178"}, u"x\u00FF", u"x\u0178"},
      {{u"abc"}, u"abd", u"<none>"},
  };
  for (const LookupCase& c : cases) {
    context.callListCount = 0;
    MainLexicon& lexicon = Lexicon(c.stored);
    EXPECT_EQ(Lookup(lexicon, c.word), c.form) << std::string(c.word.begin(), c.word.end());
  }
}

TEST_F(TrieWalks, EmptyTrieFindsNothing) {
  MainLexicon& lexicon = AddToCallList(std::make_unique<MainLexicon>());
  ASSERT_EQ(LoadInto(lexicon, lexiconFiles::ValidFile(0x143B)), ResultOk);
  EXPECT_EQ(Verify(lexicon, u"abc"), 0u);
  EXPECT_EQ(Lookup(lexicon, u"abc"), u"<none>");
}

// A long run of stored hyphens is walked through, and a stored form that
// fills the 200-unit buffer exactly still comes out whole.
TEST_F(TrieWalks, LongStoredFormsStayInsideTheBuffer) {
  const std::u16string longForm = u"a" + std::u16string(196, u'-') + u"bc";  // 199 units
  MainLexicon& lexicon = Lexicon({longForm});
  EXPECT_EQ(Classify(Verify(lexicon, u"abc")), Match::StoredHyphen);
  EXPECT_EQ(Lookup(lexicon, u"ABC"), longForm);
}

// A compound whose joined stored form needs more than 200 units is not
// found by the tolerant walk, and nothing is written past the buffer.
TEST_F(TrieWalks, CompoundFormLongerThanTheBufferIsNotWritten) {
  const std::u16string first = std::u16string(120, u'k');
  const std::u16string second = std::u16string(120, u'm');
  MainLexicon& lexicon = AddLexicon({{first, "NnB"}, {second, "NE"}});
  std::vector<char16_t> buffer(storedFormUnits + 16, u'#');
  SetWord(first + second);
  EXPECT_EQ(lexicon.LookupStoredForm(context.word, context, buffer.data()), 0u);
  for (size_t i = storedFormUnits; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], u'#') << i;
  EXPECT_EQ(context.formEnd, nullptr);
  EXPECT_EQ(context.partCount, 0);
}

}  // namespace
