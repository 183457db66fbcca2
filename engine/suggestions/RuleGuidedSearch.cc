// The order of the tries is part of the result, since offers of equal
// cost keep their order: at each step the rules first, then the nodes in
// code order; at a node the match, or else the input-side edit, then the
// substitution, then the lexicon-side edit; the remembered word end's
// compound continuation last.
#include "engine/suggestions/RuleGuidedSearch.h"

#include <bit>

#include "engine/text/CharClassTable.h"
#include "engine/text/WideString.h"

namespace {

constexpr int32_t opNone = 0;
constexpr int32_t opInsert = 101;
constexpr int32_t opSubstitute = 102;
constexpr int32_t opDelete = 103;
constexpr int32_t opTranspose = 104;

// A letter's 2-bit case code: 1 when upper case maps it to itself, else 2.
uint32_t CaseCodeOf(char16_t u) { return ToUpperCase(u) == u ? 1u : 2u; }

// The case codes of a run of units, the first in the highest used bits.
uint32_t CasePattern(const char16_t* text, size_t length) {
  uint32_t pattern = 0;
  for (size_t i = 0; i < length; ++i) pattern = pattern << 2 | CaseCodeOf(text[i]);
  return pattern;
}

constexpr int variedUnits = 8;

// The lowest count bits that are set in mask.
uint32_t LowestBits(uint32_t mask, int count) {
  uint32_t kept = 0;
  for (; mask != 0 && count > 0; --count) {
    const uint32_t lowest = mask & (0u - mask);
    kept |= lowest;
    mask &= ~lowest;
  }
  return kept;
}

const RuleState* NextOr(const RuleState* state, char16_t letter, const RuleState* fallback) {
  const RuleState* next = RuleState::Next(state, ToUpperCase(letter));
  return next != nullptr ? next : fallback;
}

}  // namespace

void ApplyCaseVariant(char16_t* destination, const char16_t* text, uint32_t positionMask, uint32_t variant) {
  uint32_t bit = 0;
  size_t i = 0;
  for (; text[i] != 0; ++i) {
    char16_t u = text[i];
    if (i < 32 && (positionMask >> i & 1) != 0) {
      if ((variant >> bit & 1) != 0) u = ToUpperCase(u);
      ++bit;
    }
    destination[i] = u;
  }
  destination[i] = 0;
}

int32_t ComparePrefix(const char16_t* a, const char16_t* b) {
  for (; *a != 0; ++a, ++b)
    if (*a != *b) return static_cast<int32_t>(static_cast<uint16_t>(*a)) - static_cast<uint16_t>(*b);
  return 0;
}

uint32_t RuleGuidedSearch::RuleGuided(const char16_t* word, char16_t* start, int32_t cost) {
  if (trie->IsEmpty()) return ResultBadLexiconFile;
  char16_t upper[wordBufferUnits];
  size_t n = 0;
  for (; n + 1 < wordBufferUnits && word[n] != 0; ++n) upper[n] = ToUpperCase(word[n]);
  upper[n] = 0;
  output = start;
  candidateEnd = context->CandidateEnd();
  input = wordStart = word;
  upperWord = upper;
  Guided(Node(root).firstChild, Step{cost, opNone, 0, 0, initialState, false, 0});
  upperWord = nullptr;
  return ResultOk;
}

void RuleGuidedSearch::Offer(const TrieNode& terminal, int32_t cost) {
  *output = 0;
  suggester->TakeCandidate(*this, *flagTable, terminal, input, cost);
}

// The children of node, if it has any, as the next step's list.
void RuleGuidedSearch::Follow(uint32_t node, const Step& next) {
  const TrieNode& here = Node(node);
  if (here.IsTerminal() || here.firstChild == noNode) return;
  Guided(here.firstChild, next);
}

void RuleGuidedSearch::Guided(uint32_t list, const Step& step) {
  if (list == noNode || step.cost > suggester->ceiling || --suggester->stepsLeft < 0) return;
  const int32_t pending = step.operation == opSubstitute ? context->costs[CostSubstitute] : 0;
  if (step.cost + pending <= suggester->ceiling) GuidedRules(list, step, pending);
  uint32_t remembered = noNode;
  for (uint32_t node = list; node != noNode; node = Node(node).nextSibling) {
    GuidedNode(node, step, pending, remembered);
    if (step.single) break;
  }
  if (remembered != noNode && step.cost + pending <= suggester->ceiling) Offer(Node(remembered), step.cost + pending);
}

void RuleGuidedSearch::GuidedRules(uint32_t list, const Step& step, int32_t pending) {
  const RuleState* state = step.state;
  if (state == nullptr) return;
  const size_t at = static_cast<size_t>(input - wordStart);
  for (const Rule* rule = state->firstRule; rule != nullptr; rule = rule->nextRule) {
    if (ComparePrefix(rule->pattern, upperWord + at) != 0 || (rule->historyMask & step.caseHistory) != 0) continue;
    const size_t span = WideLength(rule->pattern);
    const uint32_t spanCase = CasePattern(input, span);
    const char16_t* const before = input;
    input += span;
    for (const RuleAlternative* alt = rule->firstAlternative; alt != nullptr; alt = alt->nextAlternative) {
      if ((alt->spanMask & spanCase) != 0) continue;
      const size_t length = WideLength(alt->replacement);
      // A rewrite that reads and writes nothing leads to another state only;
      // a longer chain of them than the graph has states repeats one.
      const bool empty = span == 0 && length == 0;
      if (empty && step.emptyRewrites >= stateCount) continue;
      if (!Fits(length)) continue;
      // At most the first variedUnits selected units are varied, so that a
      // hostile graph cannot ask for billions of variants.
      const uint32_t mask = LowestBits(alt->variantMask, variedUnits);
      const int bits = std::popcount(mask);
      for (int64_t variant = (int64_t{1} << bits) - 1; variant >= 0; --variant) {
        ApplyCaseVariant(output, alt->replacement, mask, static_cast<uint32_t>(variant));
        if (step.single && output[0] != Node(list).code) continue;
        // The replacement's path in the trie, from the current list down.
        uint32_t next = list;
        bool found = true;
        for (size_t i = 0; i < length && found; ++i) {
          uint32_t node = next;
          while (node != noNode && Node(node).code != output[i]) node = Node(node).nextSibling;
          found = node != noNode;
          if (found) next = Node(node).firstChild;
        }
        if (!found || (length > 0 && next == noNode)) continue;
        const uint32_t replacementCase = CasePattern(output, length);
        int32_t cost = step.cost + pending + context->costs[static_cast<size_t>(alt->costIndex)];
        const int compared = alt->compareCount < 16 ? alt->compareCount : 16;
        for (int i = 0; i < compared; ++i)
          if ((replacementCase >> (2 * i) & 3) != (spanCase >> (2 * i) & 3)) cost += context->costs[CostCase];
        output += length;
        Guided(length == 0 ? list : next, Step{cost, opNone, 0, replacementCase | spanCase, alt->nextState, false,
                                              empty ? step.emptyRewrites + 1 : 0});
        output -= length;
      }
    }
    input = before;
  }
}

void RuleGuidedSearch::GuidedNode(uint32_t node, const Step& step, int32_t pending, uint32_t& remembered) {
  const TrieNode& here = Node(node);
  const auto code = static_cast<char16_t>(here.code);
  const char16_t u = input[0];
  const int32_t ceiling = suggester->ceiling;

  if (code != 0 && u != 0 && (code == u || ToUpperCase(code) == ToUpperCase(u))) {
    if (!Fits(1)) return;
    const bool exact = code == u;
    const int32_t cost = step.cost + pending + (exact ? 0 : context->costs[CostCase]);
    const uint32_t history = step.caseHistory << 2 | (exact ? CaseCodeOf(u) : 3u);
    // A pending substitution passes over the word's hyphen.
    const int32_t operation = u == u'-' ? step.operation : opNone;
    *output++ = code;
    ++input;
    Follow(node, Step{cost, operation, step.substituted, history, NextOr(step.state, u, initialState), false, 0});
    --input;
    --output;
    return;
  }
  if (code == 0 && u == 0) {
    if (step.cost + pending <= ceiling) Offer(here, step.cost + pending);
    return;
  }
  if (step.operation == opNone) {
    if (u != 0) {
      // The input-side edit, on this node only.
      ++input;
      if (u == input[-2] && u != input[0]) {
        Guided(node, Step{step.cost + context->costs[CostDropDoubled], opNone, 0, step.caseHistory,
                          NextOr(initialState, u, initialState), true, 0});
      } else {
        Guided(node, Step{step.cost + context->costs[CostDelete], opDelete, 0, 0, initialState, true, 0});
      }
      --input;
      if (code != 0 && Fits(1)) {
        *output++ = code;
        ++input;
        Follow(node, Step{step.cost, opSubstitute, code, 0, initialState, false, 0});
        --input;
        --output;
      }
    }
    if (code == 0) {
      remembered = node;
      return;
    }
    if (!Fits(1)) return;
    const char16_t before = input[-1];
    Step next{step.cost + context->costs[CostInsert], opInsert, 0, 0, initialState, false, 0};
    if (code == u'-') {
      next = Step{step.cost + context->costs[CostHyphen], opNone, 0, 0, initialState, false, 0};
    } else if (before != 0 && code == before && output[-1] == before) {
      next = Step{step.cost + context->costs[CostInsertDoubling], opNone, 0, step.caseHistory, NextOr(initialState, before, initialState),
                  false, 0};
    }
    *output++ = code;
    Follow(node, next);
    --output;
    return;
  }
  if (step.operation == opSubstitute && u != 0 && step.substituted == u) {
    const char16_t before = input[-1];
    if (code != 0 && (code == before || ToUpperCase(code) == ToUpperCase(before)) && Fits(1)) {
      *output++ = code;
      ++input;
      Follow(node, Step{step.cost + context->costs[CostTranspose], opTranspose, 0, 0, initialState, false, 0});
      --input;
      --output;
    }
  }
  if (code == 0) {
    remembered = node;
  } else if (code == u'-' && Fits(1)) {
    *output++ = code;
    Follow(node, Step{step.cost + context->costs[CostHyphen], step.operation, step.substituted, 0, initialState, false, 0});
    --output;
  }
}
