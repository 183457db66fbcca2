// The language's typical misspellings: an automaton over the upper-case
// letters of the word being corrected whose states carry rewrite rules.
// Read from the "SGRH" section, only read afterwards, by any number of
// searches at once.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"
#include "include/ProofingInterface.h"

struct RuleAlternative;
struct Rule;

struct RuleState {
  const Rule* firstRule;     // null for none; the others follow through nextRule
  const char16_t* letters;   // zero-terminated: the letters with a transition
  const RuleState* const* targets;  // targets[i] is the target for letters[i]

  // The target for the first occurrence of the letter, or null when the
  // state has no transition on it (and for the letter 0).
  static const RuleState* Next(const RuleState* state, char16_t letter);
};

struct Rule {
  uint32_t historyMask;
  const char16_t* pattern;  // zero-terminated, may be empty
  const RuleAlternative* firstAlternative;
  const Rule* nextRule;
};

struct RuleAlternative {
  uint32_t spanMask;
  const char16_t* replacement;  // zero-terminated, may be empty
  uint32_t variantMask;
  int32_t costIndex;  // 0 to 12
  const RuleState* nextState;
  int32_t compareCount;  // 0 to 0xFFFFFF, may exceed the letters of a case pattern
  const RuleAlternative* nextAlternative;
};

// The state without rules, letters or targets.
extern const RuleState emptyRuleState;

class RuleGraph {
 public:
  RuleGraph() = default;
  ~RuleGraph() { Free(); }
  RuleGraph(const RuleGraph&) = delete;
  RuleGraph& operator=(const RuleGraph&) = delete;

  // The empty graph of a new lexicon; whatever the graph held is released.
  void Clear();
  // Releases the arrays; the graph is empty afterwards.
  void Free();
  // Reads an "SGRH" section from the stream's position: 0, 1 when memory
  // runs out, ResultBadLexiconFile for a wrong version, counts that need
  // more bytes than the rest of the file holds, or any reference a search
  // could not follow safely (see RuleGraph.cc). The section's size in the
  // directory is not used. Whatever the graph held before is released
  // first; after a failure it is empty.
  ResultCode Load(FileStream& stream);

  // State 0, or emptyRuleState for a graph without states.
  const RuleState* InitialState() const;
  uint32_t StateCount() const { return stateCount; }
  // For an index below StateCount().
  const RuleState* State(uint32_t index) const { return &states[index]; }

 private:
  RuleState* states = nullptr;
  Rule* rules = nullptr;
  RuleAlternative* alternatives = nullptr;
  const RuleState** targetTable = nullptr;
  char16_t* textPool = nullptr;
  uint32_t stateCount = 0;
};
