// The rule-guided search straight over loaded lexicons: what each edit
// costs, taken from the call's own costs; the order in which paths of
// equal cost reach the best list; and its two text helpers.
#include "engine/suggestions/RuleGuidedSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/lexicon/CostTable.h"
#include "engine/suggestions/Suggester.h"
#include "tests/engine/checking/WalkLexicons.h"
#include "tests/engine/suggestions/BestSlots.h"
#include "tools/lexicon-writer/RuleGraphWriter.h"

namespace {

class RuleGuidedSearchTest : public WalkTest {
 protected:
  // A lexicon of the words, with the rule graph when one is given.
  MainLexicon& Lexicon(const std::vector<std::u16string>& words, const Bytes& rules = {}) {
    std::vector<FlaggedWord> flagged;
    for (const std::u16string& word : words) flagged.push_back({word});
    std::vector<LexiconSection> sections = lexiconFiles::RequiredSections(FlaggedWordTrie(flagged));
    for (LexiconSection& section : sections)
      if (section.tag == "SGRH" && !rules.empty()) section.content = rules;
    auto lexicon = std::make_unique<MainLexicon>();
    EXPECT_EQ(LoadInto(*lexicon, WriteLexiconFile(lexiconFiles::HeaderFor(0x143B), sections)), ResultOk);
    return AddToCallList(std::move(lexicon));
  }

  // The best list after one search of the word over the lexicon.
  SlotList Search(const MainLexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    Suggester suggester(context);
    suggester.ceiling = 30;
    suggester.margin = 30;
    RuleGuidedSearch search(suggester, lexicon.Rules(), lexicon.Trie(), lexicon.Flags());
    EXPECT_EQ(search.RuleGuided(context.word, context.candidate, 0), ResultOk);
    return Slots(suggester);
  }
};

struct EditCase {
  const char16_t* word;
  SlotList expected;
};

// Costs unlike the defaults and unlike one another, set in the call's
// copy only: each edit is charged its own.
TEST_F(RuleGuidedSearchTest, EachEditIsChargedItsOwnCostFromTheCall) {
  context.costs[CostInsert] = 13;
  context.costs[CostSubstitute] = 17;
  context.costs[CostDelete] = 19;
  context.costs[CostTranspose] = 5;
  context.costs[CostCase] = 1;
  context.costs[CostDropDoubled] = 3;
  context.costs[CostInsertDoubling] = 2;
  ASSERT_EQ(CurrentCostTable(), costDefaults);
  MainLexicon& lexicon = Lexicon({u"guolle", u"huus", u"ba"});
  const EditCase cases[] = {
      {u"guolle", {{u"guolle", 0}}},
      {u"Guolle", {{u"guolle", 1}}},   // matched only in upper case
      {u"guoll", {{u"guolle", 13}}},   // an insertion
      {u"guolla", {{u"guolle", 17}}},  // a substitution, charged at the next step
      {u"guollxe", {{u"guolle", 19}}},  // a deletion
      {u"gulole", {{u"guolle", 5}}},   // a transposition, the substitution not charged
      {u"ab", {{u"ba", 5}}},
      {u"hus", {{u"huus", 2}}},    // the lexicon doubles the letter just matched
      {u"huuus", {{u"huus", 3}}},  // the input's doubled letter dropped
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    EXPECT_EQ(Search(lexicon, c.word), c.expected);
  }

  // A letter between two of its own is no doubled letter, and after a
  // deletion the next step must match.
  MainLexicon& hus = Lexicon({u"hus"});
  EXPECT_EQ(Search(hus, u"huus"), (SlotList{{u"hus", 3}}));
  EXPECT_EQ(Search(hus, u"huuus"), SlotList{});
}

// Paths of equal cost reach the best list in the order of the walk: at a
// step the rules before the nodes, and the nodes in code order.
TEST_F(RuleGuidedSearchTest, RulesComeFirstThenTheNodesInCodeOrder) {
  context.costs[CostSubstitute] = 17;
  context.costs[8] = 17;
  const std::vector<std::u16string> words = {u"bat", u"cat", u"hat"};
  EXPECT_EQ(Search(Lexicon(words), u"xat"), (SlotList{{u"bat", 17}, {u"cat", 17}, {u"hat", 17}}));

  // "X" may stand for "h", at cost index 8: as dear as the substitution.
  RuleGraphState start;
  start.rules.push_back({0, u"X", {{0, u"h", 0, 8, 0, 0}}});
  EXPECT_EQ(Search(Lexicon(words, WriteRuleGraphSection({start})), u"xat"),
            (SlotList{{u"hat", 17}, {u"bat", 17}, {u"cat", 17}}));
}

struct VariantCase {
  const char16_t* text;
  uint32_t positionMask;
  uint32_t variant;
  const char16_t* expected;
};

TEST(RuleGuidedSearchText, ApplyCaseVariantTakesOneVariantBitPerSelectedUnit) {
  const VariantCase cases[] = {
      {u"abc", 0, 7, u"abc"},
      {u"abc", 0b111, 0b111, u"ABC"},
      {u"abc", 0b101, 0b10, u"abC"},  // the second variant bit goes to the third unit
      {u"abc", 0b101, 0b01, u"Abc"},
      {u"aB1", 0b111, 0b000, u"aB1"},  // 0 keeps a unit as it is
      {u"", 0b1, 0b1, u""},
  };
  for (const VariantCase& c : cases) {
    char16_t out[8];
    std::fill(std::begin(out), std::end(out), u'#');
    ApplyCaseVariant(out, c.text, c.positionMask, c.variant);
    EXPECT_EQ(std::u16string(out), c.expected);
  }
}

TEST(RuleGuidedSearchText, ComparePrefixIsZeroForAPrefixElseTheUnsignedDifference) {
  EXPECT_EQ(ComparePrefix(u"", u"abc"), 0);
  EXPECT_EQ(ComparePrefix(u"ab", u"abc"), 0);
  EXPECT_EQ(ComparePrefix(u"abc", u"abc"), 0);
  EXPECT_EQ(ComparePrefix(u"abc", u"ab"), u'c');
  EXPECT_EQ(ComparePrefix(u"b", u"a"), 1);
  EXPECT_EQ(ComparePrefix(u"a", u"b"), -1);
  EXPECT_EQ(ComparePrefix(u"\uFFFF", u"a"), 0xFFFF - u'a');
}

}  // namespace
