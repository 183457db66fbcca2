// The rule-guided near-miss search behind suggestions: a depth-first walk
// of the trie whose steps match the word's letters, make single edits
// charged from the call's costs, or rewrite a span of the word as one of
// the rule graph's alternatives, and hand every word end within the
// ceiling to the suggester.
#pragma once

#include <cstdint>

#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/RuleGraph.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/suggestions/SuggestSearch.h"

// Copies text with its zero into destination; the units whose position bit
// is set in positionMask (bit 0 the first) take the next bit of variant,
// from bit 0 on: 1 maps the unit to upper case, 0 keeps it.
void ApplyCaseVariant(char16_t* destination, const char16_t* text, uint32_t positionMask, uint32_t variant);
// 0 when a is a prefix of b (the empty a included), else the difference of
// the first unequal units as unsigned 16-bit values.
int32_t ComparePrefix(const char16_t* a, const char16_t* b);

struct RuleGuidedSearch : SuggestSearch {
  // For a word store's search, which has no rules.
  RuleGuidedSearch(CandidateSink& suggester, const WordTrie& trie, const FlagTable& flagTable)
      : SuggestSearch(suggester, trie, flagTable) {}
  // For a main lexicon's suggestion search, which starts in the graph's
  // first state.
  RuleGuidedSearch(CandidateSink& suggester, const RuleGraph& rules, const WordTrie& trie, const FlagTable& flagTable)
      : SuggestSearch(suggester, trie, flagTable), initialState(rules.InitialState()), stateCount(rules.StateCount()) {}

  // The near-miss search of a suggestion run: spells candidates from output
  // (inside the context's candidate buffer) on and hands every word end
  // within the ceiling to the suggester. 0, or ResultBadLexiconFile for an
  // empty trie. The word is the context's word or lies inside it, so that
  // the unit before it can be read, as the candidate's can.
  uint32_t RuleGuided(const char16_t* word, char16_t* output, int32_t cost);

  const RuleState* initialState = &emptyRuleState;
  uint32_t stateCount = 0;

 private:
  // One step of the rule-guided walk over the list that starts at list.
  struct Step {
    int32_t cost;
    int32_t operation;     // 0, or the edit that led here (101 to 104)
    char16_t substituted;  // after a substitution: the lexicon's letter
    uint32_t caseHistory;
    const RuleState* state;
    bool single;  // only the list's first node
    uint32_t emptyRewrites;  // rewrites in a row that read and wrote nothing
  };
  void Guided(uint32_t list, const Step& step);
  void GuidedRules(uint32_t list, const Step& step, int32_t pending);
  void GuidedNode(uint32_t node, const Step& step, int32_t pending, uint32_t& remembered);
  void Follow(uint32_t node, const Step& next);
  void Offer(const TrieNode& terminal, int32_t cost);

  const char16_t* wordStart = nullptr;
  // The walk's copy of the word in upper case.
  const char16_t* upperWord = nullptr;
};
