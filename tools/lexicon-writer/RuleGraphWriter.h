// The "SGRH" section: the suggestion rule graph as states that own their
// transitions and rules, and rules that own their alternatives. The writer
// numbers the records, pools the strings and links the lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lexicon-writer/ByteWriter.h"

constexpr uint32_t maxCostIndex = 12;
constexpr uint32_t maxRuleGraphCount = 0xFFFFFF;  // records, targets and text units have 24-bit numbers

struct RuleGraphAlternative {
  uint32_t spanMask = 0;
  std::u16string replacement;
  uint32_t variantMask = 0;  // bit i: unit i of the replacement is tried in both cases
  uint32_t costIndex = 0;    // 0 to maxCostIndex
  uint32_t nextState = 0;
  uint32_t compareCount = 0;  // 24 bits
};

struct RuleGraphRule {
  uint32_t historyMask = 0;
  std::u16string pattern;
  std::vector<RuleGraphAlternative> alternatives;
};

struct RuleGraphState {
  std::u16string letters;         // transition letters; the target of letters[i] is targets[i]
  std::vector<uint32_t> targets;  // state indexes
  std::vector<RuleGraphRule> rules;
};

// State 0 is the initial state. Throws LexiconInputError for a graph that
// names a state it does not have, a cost index above maxCostIndex, a
// variant bit beyond its replacement, a string with a zero unit, letters
// without their targets, or more records than the section can number.
Bytes WriteRuleGraphSection(const std::vector<RuleGraphState>& states);
