// Reading the "SGRH" section. Every reference is checked as it is resolved,
// so that a search can follow the graph without a test of its own:
// - a text offset lies inside the pool, and its string ends with a zero unit
//   inside the pool;
// - a state index names a state, a 1-based record number names a record
//   (or is 0), and a state's slice of the target table has a target for each
//   of its letters;
// - a cost index names an entry of costTable;
// - no nextRule or nextAlternative chain comes back to a record it passed.
//   Chains may share tails (several states may share their last rules,
//   several rules their last alternatives): every chain still ends, and the
//   graph is only read;
// - no run of rewrites with an empty pattern and an empty replacement leads
//   back to the state it started in. The search would apply them over and
//   over at the same place, without end when their costs are 0, and the
//   costs are not known here: costTable changes with every lexicon loaded.
// The counts are checked against the bytes the rest of the file holds
// before anything is allocated for them.
#include "engine/lexicon/RuleGraph.h"

#include <memory>
#include <new>

#include "engine/files/StreamExtent.h"
#include "engine/lexicon/CostTable.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/LexiconReaders.h"

const RuleState emptyRuleState = {nullptr, u"", nullptr};

const RuleState* RuleState::Next(const RuleState* state, char16_t letter) {
  const char16_t* letters = state->letters;
  for (uint32_t i = 0; letters[i] != 0; ++i)
    if (letters[i] == letter) return state->targets[i];
  return nullptr;
}

namespace {

constexpr uint32_t none = 0xFFFFFFFF;

struct Counts {
  uint32_t states, rules, alternatives, targets, units;

  // The bytes of the section after its head.
  uint64_t Bytes() const {
    return 2ull * units + 3ull * targets + 22ull * alternatives + 13ull * rules + 9ull * states;
  }
};

template <class T>
std::unique_ptr<T[]> NewArray(uint32_t count, bool& outOfMemory) {
  if (count == 0) return nullptr;
  std::unique_ptr<T[]> array(new (std::nothrow) T[count]());
  if (array == nullptr) outOfMemory = true;
  return array;
}

// The section being read, before it becomes the graph's.
struct Section {
  Counts counts{};
  std::unique_ptr<RuleState[]> states;
  std::unique_ptr<Rule[]> rules;
  std::unique_ptr<RuleAlternative[]> alternatives;
  std::unique_ptr<const RuleState*[]> targetTable;
  std::unique_ptr<char16_t[]> textPool;
  // For each unit of the pool, the index of the first zero unit from it on,
  // or none.
  std::unique_ptr<uint32_t[]> stringEnd;

  bool Allocate() {
    bool outOfMemory = false;
    states = NewArray<RuleState>(counts.states, outOfMemory);
    rules = NewArray<Rule>(counts.rules, outOfMemory);
    alternatives = NewArray<RuleAlternative>(counts.alternatives, outOfMemory);
    targetTable = NewArray<const RuleState*>(counts.targets, outOfMemory);
    textPool = NewArray<char16_t>(counts.units, outOfMemory);
    stringEnd = NewArray<uint32_t>(counts.units, outOfMemory);
    return !outOfMemory;
  }

  void ReadTextPool(FileStream& stream) {
    for (uint32_t i = 0; i < counts.units; ++i) textPool[i] = ReadMaskedCode(stream);
    uint32_t end = none;
    for (uint32_t i = counts.units; i-- > 0;) {
      if (textPool[i] == 0) end = i;
      stringEnd[i] = end;
    }
  }

  // The string at a unit offset; false when it does not end inside the pool.
  bool Text(uint32_t offset, const char16_t*& text, uint32_t* length = nullptr) const {
    if (offset >= counts.units || stringEnd[offset] == none) return false;
    text = &textPool[offset];
    if (length != nullptr) *length = stringEnd[offset] - offset;
    return true;
  }

  bool StateAt(uint32_t index, const RuleState*& state) const {
    if (index >= counts.states) return false;
    state = &states[index];
    return true;
  }

  // Record n - 1 for a 1-based number n, null for 0.
  template <class T>
  static bool Record(const std::unique_ptr<T[]>& array, uint32_t count, uint32_t number, const T*& record) {
    if (number > count) return false;
    record = number == 0 ? nullptr : &array[number - 1];
    return true;
  }

  bool ReadTargets(FileStream& stream) {
    for (uint32_t i = 0; i < counts.targets; ++i)
      if (!StateAt(ReadUInt24BE(stream), targetTable[i])) return false;
    return true;
  }

  bool ReadAlternatives(FileStream& stream) {
    for (uint32_t i = 0; i < counts.alternatives; ++i) {
      RuleAlternative& alternative = alternatives[i];
      alternative.spanMask = ReadUInt32BE(stream);
      if (!Text(ReadUInt24BE(stream), alternative.replacement)) return false;
      alternative.variantMask = ReadUInt32BE(stream);
      const uint32_t costIndex = ReadUInt16BE(stream);
      if (costIndex >= costCount) return false;
      alternative.costIndex = static_cast<int32_t>(costIndex);
      if (!StateAt(ReadUInt24BE(stream), alternative.nextState)) return false;
      alternative.compareCount = static_cast<int32_t>(ReadUInt24BE(stream));
      if (!Record(alternatives, counts.alternatives, ReadUInt24BE(stream), alternative.nextAlternative)) return false;
    }
    return true;
  }

  bool ReadRules(FileStream& stream) {
    for (uint32_t i = 0; i < counts.rules; ++i) {
      Rule& rule = rules[i];
      rule.historyMask = ReadUInt32BE(stream);
      if (!Text(ReadUInt24BE(stream), rule.pattern)) return false;
      if (!Record(alternatives, counts.alternatives, ReadUInt24BE(stream), rule.firstAlternative)) return false;
      if (!Record(rules, counts.rules, ReadUInt24BE(stream), rule.nextRule)) return false;
    }
    return true;
  }

  bool ReadStates(FileStream& stream) {
    for (uint32_t i = 0; i < counts.states; ++i) {
      RuleState& state = states[i];
      uint32_t letterCount = 0;
      if (!Text(ReadUInt24BE(stream), state.letters, &letterCount)) return false;
      const uint32_t first = ReadUInt24BE(stream);
      if (first > counts.targets || letterCount > counts.targets - first) return false;
      state.targets = targetTable.get() + first;
      if (!Record(rules, counts.rules, ReadUInt24BE(stream), state.firstRule)) return false;
    }
    return true;
  }

  // The links as one graph: states, then rules, then alternatives. A state
  // leads to its first rule; a rule to the next rule and, with an empty
  // pattern, to its first alternative; an alternative to the next one and,
  // with an empty replacement, to its next state.
  uint32_t Successor(uint32_t node, int which) const {
    if (node < counts.states) {
      const Rule* rule = states[node].firstRule;
      return which == 0 && rule != nullptr ? RuleNode(rule) : none;
    }
    node -= counts.states;
    if (node < counts.rules) {
      const Rule& rule = rules[node];
      if (which == 0) return rule.nextRule != nullptr ? RuleNode(rule.nextRule) : none;
      return rule.pattern[0] == 0 && rule.firstAlternative != nullptr ? AlternativeNode(rule.firstAlternative)
                                                                       : none;
    }
    const RuleAlternative& alternative = alternatives[node - counts.rules];
    if (which == 0)
      return alternative.nextAlternative != nullptr ? AlternativeNode(alternative.nextAlternative) : none;
    return alternative.replacement[0] == 0 ? static_cast<uint32_t>(alternative.nextState - states.get()) : none;
  }
  uint32_t RuleNode(const Rule* rule) const { return counts.states + static_cast<uint32_t>(rule - rules.get()); }
  uint32_t AlternativeNode(const RuleAlternative* alternative) const {
    return counts.states + counts.rules + static_cast<uint32_t>(alternative - alternatives.get());
  }

  // ResultBadLexiconFile when the links of Successor have a cycle: a chain
  // that meets itself, or empty rewrites that lead back to their state. A
  // depth-first walk from every node; a node's mark counts 1 to 3 while it
  // is on the walk's path (its successors tried so far, plus 1), 4 after.
  ResultCode CheckCycles() const {
    const uint64_t nodeCount = uint64_t{counts.states} + counts.rules + counts.alternatives;
    if (nodeCount == 0) return ResultOk;
    const auto total = static_cast<uint32_t>(nodeCount);
    std::unique_ptr<uint8_t[]> marks(new (std::nothrow) uint8_t[total]());
    std::unique_ptr<uint32_t[]> path(new (std::nothrow) uint32_t[total]);
    if (marks == nullptr || path == nullptr) return ResultOutOfMemory;
    constexpr uint8_t done = 4;
    for (uint32_t root = 0; root < total; ++root) {
      if (marks[root] != 0) continue;
      uint32_t depth = 0;
      path[depth++] = root;
      marks[root] = 1;
      while (depth > 0) {
        const uint32_t node = path[depth - 1];
        if (marks[node] == 3) {
          marks[node] = done;
          --depth;
          continue;
        }
        const uint32_t next = Successor(node, marks[node]++ - 1);
        if (next == none || marks[next] == done) continue;
        if (marks[next] != 0) return ResultBadLexiconFile;
        marks[next] = 1;
        path[depth++] = next;
      }
    }
    return ResultOk;
  }

  ResultCode Read(FileStream& stream) {
    if (stream.ReadByte() != lexiconFormat::ruleGraphVersion) return ResultBadLexiconFile;
    counts.states = ReadUInt24BE(stream);
    counts.rules = ReadUInt24BE(stream);
    counts.alternatives = ReadUInt24BE(stream);
    counts.targets = ReadUInt24BE(stream);
    counts.units = ReadUInt24BE(stream);
    if (stream.Failed() || !StreamHasBytes(stream, counts.Bytes())) return ResultBadLexiconFile;
    if (!Allocate()) return ResultOutOfMemory;
    ReadTextPool(stream);
    if (!ReadTargets(stream) || !ReadAlternatives(stream) || !ReadRules(stream) || !ReadStates(stream))
      return ResultBadLexiconFile;
    // Zeros read past a read error may still be valid references.
    if (stream.Failed()) return ResultBadLexiconFile;
    return CheckCycles();
  }
};

}  // namespace

void RuleGraph::Clear() { Free(); }

void RuleGraph::Free() {
  delete[] states;
  delete[] rules;
  delete[] alternatives;
  delete[] targetTable;
  delete[] textPool;
  states = nullptr;
  rules = nullptr;
  alternatives = nullptr;
  targetTable = nullptr;
  textPool = nullptr;
  stateCount = 0;
}

ResultCode RuleGraph::Load(FileStream& stream) {
  Free();
  Section section;
  const ResultCode result = section.Read(stream);
  if (result != ResultOk) return result;
  states = section.states.release();
  rules = section.rules.release();
  alternatives = section.alternatives.release();
  targetTable = section.targetTable.release();
  textPool = section.textPool.release();
  stateCount = section.counts.states;
  return ResultOk;
}

const RuleState* RuleGraph::InitialState() const { return stateCount == 0 ? &emptyRuleState : &states[0]; }
