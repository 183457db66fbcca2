/*
 * Turns a list of states into an "SGRH" body in two passes. A first walk checks each state, rule
 * and alternative, pools every string and numbers the records. The section is then written as five
 * 24-bit counts, followed by the text units, the target table and the alternative, rule and state
 * records. Rule and alternative numbers start at 1 so that 0 can end a list, while state and
 * target indexes start at 0.
 */
#include "tools/lexicon-writer/RuleGraphWriter.h"

#include <map>
#include <string>

#include "tools/lexicon-writer/LexiconInputError.h"

namespace {

// Every string once, each ended by a zero unit; offsets count units.
class TextPool {
 public:
  // An equal string added before returns its first offset, so repeated text is stored once; adding
  // u"ab", u"c", u"ab" gives 0, 3, 0 with units "ab\0c\0".
  uint32_t Add(const std::u16string& text) {
    // The pool marks the end of each string with a zero unit, so a zero inside one is refused.
    if (text.find(u'\0') != std::u16string::npos) throw LexiconInputError("a rule graph string holds a zero unit");
    const auto [it, added] = offsets.try_emplace(text, static_cast<uint32_t>(units.size()));
    if (added) {
      units.insert(units.end(), text.begin(), text.end());
      units.push_back(0);
    }
    return it->second;
  }
  const std::u16string& Units() const { return units; }

 private:
  std::map<std::u16string, uint32_t> offsets;
  std::u16string units;
};

// Each count is written in 24 bits, hence the limit maxRuleGraphCount.
void CheckCount(size_t count, const char* what) {
  if (count > maxRuleGraphCount)
    throw LexiconInputError(std::string("the rule graph has more ") + what + " than its section can number");
}

void CheckState(uint32_t state, size_t stateCount) {
  if (state >= stateCount)
    throw LexiconInputError("the rule graph names state " + std::to_string(state) + " but has " +
                            std::to_string(stateCount) + " states");
}

void CheckAlternative(const RuleGraphAlternative& alternative, size_t stateCount) {
  CheckState(alternative.nextState, stateCount);
  if (alternative.costIndex > maxCostIndex)
    throw LexiconInputError("cost index " + std::to_string(alternative.costIndex) + " is beyond the cost table (0 to " +
                            std::to_string(maxCostIndex) + ")");
  // Only a replacement shorter than 32 units can have mask bits beyond it, and the guard keeps the
  // shift under 32; for 3 units, mask 0b1000 fails.
  if (alternative.replacement.size() < 32 && (alternative.variantMask >> alternative.replacement.size()) != 0)
    throw LexiconInputError("the variant mask selects units beyond the replacement's " +
                            std::to_string(alternative.replacement.size()));
  // The compare count is written with PutUInt24BE.
  if (alternative.compareCount > 0xFFFFFF) throw LexiconInputError("the compare count has 24 bits");
}

}  // namespace

Bytes WriteRuleGraphSection(const std::vector<RuleGraphState>& states) {
  TextPool pool;
  std::vector<uint32_t> targetTable;
  struct StateRecord {
    uint32_t letters, targets, firstRule;
  };
  struct RuleRecord {
    uint32_t historyMask, pattern, firstAlternative, nextRule;
  };
  struct AlternativeRecord {
    const RuleGraphAlternative* source;
    uint32_t replacement, nextAlternative;
  };
  std::vector<StateRecord> stateRecords;
  std::vector<RuleRecord> ruleRecords;
  std::vector<AlternativeRecord> alternativeRecords;

  CheckCount(states.size(), "states");
  for (const RuleGraphState& state : states) {
    if (state.letters.size() != state.targets.size())
      throw LexiconInputError("a state has " + std::to_string(state.letters.size()) + " transition letters and " +
                              std::to_string(state.targets.size()) + " targets");
    // The letters are pooled even when empty, so every state gets a text offset.
    StateRecord record{pool.Add(state.letters), 0, 0};
    // A state without letters never reads its slice; 0 is valid for any table.
    if (!state.targets.empty()) record.targets = static_cast<uint32_t>(targetTable.size());
    for (uint32_t target : state.targets) {
      CheckState(target, states.size());
      targetTable.push_back(target);
    }
    for (size_t r = 0; r < state.rules.size(); ++r) {
      const RuleGraphRule& rule = state.rules[r];
      // Numbering counts rules across all states, so the graph's first rule is 1 and a firstRule
      // of 0 means the state has none.
      const auto number = static_cast<uint32_t>(ruleRecords.size() + 1);
      if (r == 0) record.firstRule = number;
      // A state's rules are consecutive records, so each links to number + 1 and the last to 0;
      // firstAlternative is set by the loop below.
      RuleRecord ruleRecord{rule.historyMask, pool.Add(rule.pattern), 0,
                            r + 1 < state.rules.size() ? number + 1 : 0};
      for (size_t a = 0; a < rule.alternatives.size(); ++a) {
        const RuleGraphAlternative& alternative = rule.alternatives[a];
        CheckAlternative(alternative, states.size());
        const auto alternativeNumber = static_cast<uint32_t>(alternativeRecords.size() + 1);
        if (a == 0) ruleRecord.firstAlternative = alternativeNumber;
        // The record points into states and is read again when the records are written below.
        alternativeRecords.push_back({&alternative, pool.Add(alternative.replacement),
                                      a + 1 < rule.alternatives.size() ? alternativeNumber + 1 : 0});
      }
      // Pushed after its alternatives so firstAlternative is set; no other rule is pushed in
      // between, so number stays its index + 1.
      ruleRecords.push_back(ruleRecord);
    }
    stateRecords.push_back(record);
  }
  // The totals across all states are known only after the walk.
  CheckCount(ruleRecords.size(), "rules");
  CheckCount(alternativeRecords.size(), "alternatives");
  CheckCount(targetTable.size(), "transitions");
  CheckCount(pool.Units().size(), "text units");

  // Alternatives come before rules and rules before states, each in the order they were numbered.
  Bytes out{lexiconFormat::ruleGraphVersion};
  PutUInt24BE(out, static_cast<uint32_t>(stateRecords.size()));
  PutUInt24BE(out, static_cast<uint32_t>(ruleRecords.size()));
  PutUInt24BE(out, static_cast<uint32_t>(alternativeRecords.size()));
  PutUInt24BE(out, static_cast<uint32_t>(targetTable.size()));
  PutUInt24BE(out, static_cast<uint32_t>(pool.Units().size()));
  // Every pooled unit, terminating zeros included, is written masked.
  for (char16_t unit : pool.Units()) PutMaskedCode(out, unit);
  for (uint32_t target : targetTable) PutUInt24BE(out, target);
  for (const AlternativeRecord& record : alternativeRecords) {
    const RuleGraphAlternative& a = *record.source;
    PutUInt32BE(out, a.spanMask);
    PutUInt24BE(out, record.replacement);
    PutUInt32BE(out, a.variantMask);
    PutUInt16BE(out, a.costIndex);
    PutUInt24BE(out, a.nextState);
    PutUInt24BE(out, a.compareCount);
    PutUInt24BE(out, record.nextAlternative);
  }
  for (const RuleRecord& record : ruleRecords) {
    PutUInt32BE(out, record.historyMask);
    PutUInt24BE(out, record.pattern);
    PutUInt24BE(out, record.firstAlternative);
    PutUInt24BE(out, record.nextRule);
  }
  for (const StateRecord& record : stateRecords) {
    PutUInt24BE(out, record.letters);
    PutUInt24BE(out, record.targets);
    PutUInt24BE(out, record.firstRule);
  }
  return out;
}
