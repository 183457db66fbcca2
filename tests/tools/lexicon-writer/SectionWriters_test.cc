#include <gtest/gtest.h>

#include "tools/lexicon-writer/LexiconInputError.h"
#include "tools/lexicon-writer/ParameterSections.h"
#include "tools/lexicon-writer/RuleGraphWriter.h"

namespace {

TEST(ParameterSections, CostsLimitsAndCombination) {
  const uint16_t costs[] = {8, 12, 0x1234};
  EXPECT_EQ(WriteCostSection(costs), (Bytes{1, 0x00, 0x08, 0x00, 0x0C, 0x12, 0x34}));
  EXPECT_EQ(WriteCostSection({}), (Bytes{1}));
  const uint16_t tooMany[14] = {};
  EXPECT_THROW(WriteCostSection(tooMany), LexiconInputError);

  EXPECT_EQ(WriteLimitSection({12, 2, 50, 8, 0, 0xFFFF}),
            (Bytes{1, 0, 12, 0, 2, 0, 50, 0, 8, 0, 0, 0xFF, 0xFF}));

  // Four 1s, then five masked bytes of which the last is 0.
  EXPECT_EQ(WriteCombinationSection({0x00, 0x5A, 0xFF, 0x01}),
            (Bytes{1, 0, 1, 0, 1, 0, 1, 0, 1, 0x5A, 0x00, 0xA5, 0x5B, 0x5A}));
}

// Masked text units.
#define UA 0x1B, 0x82  // 'A'
#define U0 0x5A, 0xC3  // the zero that ends a string

TEST(RuleGraphWriter, WritesPoolTargetsAlternativesRulesAndStatesInThisOrder) {
  std::vector<RuleGraphState> states(2);
  states[0].letters = u"A";
  states[0].targets = {1};
  RuleGraphRule rule;
  rule.historyMask = 3;
  rule.pattern = u"AA";
  rule.alternatives.push_back({0, u"A", 1, 6, 0, 1});
  rule.alternatives.push_back({2, u"", 0, 0, 1, 0});
  states[0].rules.push_back(rule);

  const Bytes expected = {
      1,                                       // version
      0, 0, 2, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 6,  // states, rules, alternatives, targets, units
      UA, U0, UA, UA, U0, U0,                  // "A" at 0, "AA" at 2, "" at 5
      0, 0, 1,                                 // the target of state 0's 'A': state 1
      // span, replacement, variants, cost, next state, compare, next alternative
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 1, 0, 0, 2,
      0, 0, 0, 2, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
      // history, pattern, first alternative, next rule
      0, 0, 0, 3, 0, 0, 2, 0, 0, 1, 0, 0, 0,
      // letters, targets, first rule
      0, 0, 0, 0, 0, 0, 0, 0, 1,
      0, 0, 5, 0, 0, 0, 0, 0, 0,
  };
  EXPECT_EQ(WriteRuleGraphSection(states), expected);
}

TEST(RuleGraphWriter, AnEmptyGraphHasItsCountsOnly) {
  EXPECT_EQ(WriteRuleGraphSection({}), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RuleGraphWriter, RefusesReferencesTheGraphCannotResolve) {
  auto graphWith = [](RuleGraphAlternative alternative) {
    std::vector<RuleGraphState> states(1);
    states[0].rules.push_back({0, u"AB", {alternative}});
    return states;
  };
  EXPECT_NO_THROW(WriteRuleGraphSection(graphWith({0, u"AB", 3, 12, 0, 0})));
  EXPECT_THROW(WriteRuleGraphSection(graphWith({0, u"A", 0, 0, 1, 0})), LexiconInputError);   // no state 1
  EXPECT_THROW(WriteRuleGraphSection(graphWith({0, u"A", 0, 13, 0, 0})), LexiconInputError);  // cost index
  EXPECT_THROW(WriteRuleGraphSection(graphWith({0, u"AB", 4, 0, 0, 0})), LexiconInputError);  // variant bit 2

  std::vector<RuleGraphState> badTarget(1);
  badTarget[0].letters = u"A";
  badTarget[0].targets = {1};
  EXPECT_THROW(WriteRuleGraphSection(badTarget), LexiconInputError);
  badTarget[0].targets = {};
  EXPECT_THROW(WriteRuleGraphSection(badTarget), LexiconInputError);
}

}  // namespace
