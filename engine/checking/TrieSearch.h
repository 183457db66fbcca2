// The walker record of every walk over a word trie: the call's context,
// the trie and its flag table, and the cursor of the text a walk spells.
// Built on the caller's stack for one walk; it owns nothing.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/checking/WalkMemo.h"
#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/RuleGraph.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/WordTrie.h"

// Marks of a match result: the word's hyphenation point was passed over,
// or a real hyphen of the stored form was.
constexpr uint32_t MatchMarkWordHyphen = 2;
constexpr uint32_t MatchMarkStoredHyphen = 4;
constexpr uint32_t MatchMarks = MatchMarkWordHyphen | MatchMarkStoredHyphen;

constexpr bool IsPlainMatch(uint32_t r) { return r != 0 && (r & MatchMarks) == 0; }

// Copies text with its zero into destination; the units whose position bit
// is set in positionMask (bit 0 the first) take the next bit of variant,
// from bit 0 on: 1 maps the unit to upper case, 0 keeps it.
void ApplyCaseVariant(char16_t* destination, const char16_t* text, uint32_t positionMask, uint32_t variant);
// 0 when a is a prefix of b (the empty a included), else the difference of
// the first unequal units as unsigned 16-bit values.
int32_t ComparePrefix(const char16_t* a, const char16_t* b);

struct TrieSearch {
  TrieSearch(CheckContext& context, const WordTrie& trie, const FlagTable& flagTable)
      : context(&context), trie(&trie), flagTable(&flagTable), root(trie.Root()) {}
  // For a main lexicon's suggestion search, which starts in the graph's
  // first state.
  TrieSearch(CheckContext& context, const RuleGraph& rules, const WordTrie& trie, const FlagTable& flagTable)
      : context(&context),
        trie(&trie),
        flagTable(&flagTable),
        root(trie.Root()),
        initialState(rules.InitialState()),
        stateCount(rules.StateCount()) {}

  // The near-miss search of a suggestion run: spells candidates from output
  // (inside the context's candidate buffer) on and hands every word end
  // within the ceiling to TakeCandidate. 0, or ResultBadLexiconFile for an
  // empty trie. The word is the context's word or lies inside it, so that
  // the unit before it can be read, as the candidate's can.
  uint32_t RuleGuided(const char16_t* word, char16_t* output, int32_t cost);
  // Every word of exactly the word's letters, each once; sorts the word.
  void Anagram(char16_t* word, char16_t* output);

  // Verification: 0, or the compound callback's result where the word
  // ended, with the marks of the hyphens passed over.
  uint32_t MatchWord(const char16_t* word);
  uint32_t MatchChildren(uint32_t node, const char16_t* rest);
  // Case- and hyphen-tolerant lookup that spells the stored form at
  // output, which must lie before the context's formEnd. Nonzero when found.
  uint32_t LookupForm(const char16_t* word, char16_t* output);
  uint32_t LookupFormBelow(uint32_t node, const char16_t* rest);

  CheckContext* context;
  const WordTrie* trie;
  const FlagTable* flagTable;
  uint32_t root;
  char16_t* output = nullptr;
  // The rest of the word still to be matched (suggestion search).
  const char16_t* input = nullptr;
  const RuleState* initialState = &emptyRuleState;
  uint32_t stateCount = 0;

 private:
  // The walk's state: a node, the place in the word and, for the tolerant
  // walk, the place in the form it spells. A state's answer depends on
  // nothing else while the walk runs (the callbacks put back what they
  // change), so a state met again is answered from memo.
  uint64_t StateKey(uint32_t node, const char16_t* rest) const {
    return (uint64_t{node} << 32 | static_cast<uint64_t>(rest - wordStart) << 16 |
            static_cast<uint64_t>(output == nullptr ? 0 : output - outputStart)) +
           1;
  }
  uint32_t MatchBelow(uint32_t node, const char16_t* rest);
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
  void AnagramStep(uint32_t list, char16_t* letters, size_t free);
  // Room to write count more units and a zero behind them.
  bool Fits(size_t count) const { return output + count < candidateEnd; }
  uint32_t MatchDown(uint32_t node, const char16_t* rest);
  uint32_t LookupBelow(uint32_t node, const char16_t* rest);

  const char16_t* wordStart = nullptr;
  char16_t* outputStart = nullptr;
  // The rule-guided walk's copy of the word in upper case, and the end of
  // the buffer it spells into.
  const char16_t* upperWord = nullptr;
  const char16_t* candidateEnd = nullptr;
  // Until the walk first meets a hyphen it follows a single path, and no
  // state is met twice; from then on the answers are kept.
  bool branched = false;
  WalkMemo memo;

  const TrieNode& Node(uint32_t index) const { return trie->Node(index); }
  // A stored word ends at the node: its first child is a terminal.
  bool EndsWord(const TrieNode& node) const { return node.firstChild != noNode && Node(node.firstChild).IsTerminal(); }
  // The child of node with that code, or noNode.
  uint32_t FindChild(uint32_t node, char16_t code) const;
  // Room for one more unit and the terminating zero behind it.
  bool HasRoom() const { return output + 1 < context->formEnd; }
  uint32_t LookupThrough(uint32_t child, const char16_t* rest);
};
