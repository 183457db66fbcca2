// The suggestion rule graph read from "SGRH" bytes: every reference resolved
// to the record it names, the transitions, the graphs without rules or
// states, and every reference a search could not follow refused.
#include "engine/lexicon/RuleGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/FileSystem.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/files/FileTest.h"
#include "tests/platform/FileFailures.h"
#include "tools/lexicon-writer/ByteWriter.h"

namespace {

// The records as the file holds them: text offsets, 0-based state and
// target indexes, 1-based record numbers.
struct RawAlternative {
  uint32_t spanMask = 0, replacement = 0, variantMask = 0, costIndex = 0, nextState = 0, compareCount = 0,
           nextAlternative = 0;
};
struct RawRule {
  uint32_t historyMask = 0, pattern = 0, firstAlternative = 0, nextRule = 0;
};
struct RawState {
  uint32_t letters = 0, targets = 0, firstRule = 0;
};

struct RawGraph {
  uint8_t version = 1;
  std::u16string pool;
  std::vector<uint32_t> targets;
  std::vector<RawAlternative> alternatives;
  std::vector<RawRule> rules;
  std::vector<RawState> states;

  // Appends a zero-terminated string to the pool; its offset.
  uint32_t Text(std::u16string_view text) {
    const auto offset = static_cast<uint32_t>(pool.size());
    pool += text;
    pool += u'\0';
    return offset;
  }

  Bytes Write() const {
    Bytes out{version};
    for (const size_t count : {states.size(), rules.size(), alternatives.size(), targets.size(), pool.size()})
      PutUInt24BE(out, static_cast<uint32_t>(count));
    for (const char16_t unit : pool) PutMaskedCode(out, unit);
    for (const uint32_t target : targets) PutUInt24BE(out, target);
    for (const RawAlternative& a : alternatives) {
      PutUInt32BE(out, a.spanMask);
      PutUInt24BE(out, a.replacement);
      PutUInt32BE(out, a.variantMask);
      PutUInt16BE(out, a.costIndex);
      PutUInt24BE(out, a.nextState);
      PutUInt24BE(out, a.compareCount);
      PutUInt24BE(out, a.nextAlternative);
    }
    for (const RawRule& r : rules) {
      PutUInt32BE(out, r.historyMask);
      PutUInt24BE(out, r.pattern);
      PutUInt24BE(out, r.firstAlternative);
      PutUInt24BE(out, r.nextRule);
    }
    for (const RawState& s : states) {
      PutUInt24BE(out, s.letters);
      PutUInt24BE(out, s.targets);
      PutUInt24BE(out, s.firstRule);
    }
    return out;
  }
};

// Three states. State 0 goes to 1 on 'Á' and to 2 on 'Š', and has rules 1
// ("S": alternatives 1 "Š" and 2 "") and 2 (empty pattern, no
// alternatives); state 1 has neither letters nor rules; state 2 goes back
// to 0 on 'A' and has rule 3 ("ŊG": alternative 3 "NG"). Every field holds
// a value of its own width, so that a field read in the wrong order or
// width shows.
RawGraph Sample() {
  RawGraph g;
  const uint32_t empty = g.Text(u"");
  g.targets = {1, 2, 0};
  g.alternatives = {
      {0x80000002, g.Text(u"Š"), 0x00000001, 8, 1, 1, 2},
      {0x00000000, empty, 0x00000000, 12, 0, 0, 0},
      {0xFFFFFFFF, g.Text(u"NG"), 0x00000003, 0, 2, 0xFFFFFF, 0},
  };
  g.rules = {
      {0x0000000C, g.Text(u"S"), 1, 2},
      {0x00000000, empty, 0, 0},
      {0xFFFFFFFF, g.Text(u"ŊG"), 3, 0},
  };
  g.states = {
      {g.Text(u"ÁŠ"), 0, 1},
      {empty, 2, 0},
      {g.Text(u"A"), 2, 3},
  };
  return g;
}

constexpr size_t prefixSize = 5;

class RuleGraphTest : public FileTest {
 protected:
  // A stream at the start of the bytes, which stand behind a few others in
  // their file, as a section stands in a lexicon file.
  std::unique_ptr<FileStream> Open(const Bytes& section) {
    folder.Write(u"graph", std::string(prefixSize, 'x') + std::string(section.begin(), section.end()));
    auto stream = OpenFileStream(folder.Wide(u"graph").c_str(), OpenRead | OpenBinary);
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) {
      EXPECT_TRUE(stream->Seek(prefixSize));
    }
    return stream;
  }

  ResultCode Load(RuleGraph& graph, const Bytes& section, uint64_t* end = nullptr) {
    auto stream = Open(section);
    if (stream == nullptr) return ResultLexiconOpenFailed;
    const ResultCode result = graph.Load(*stream);
    if (end != nullptr) *end = stream->Position();
    return result;
  }

  // Loads with no allocation allowed: out of memory would show that the
  // loader tried one.
  ResultCode LoadAllocatingNothing(RuleGraph& graph, const Bytes& section) {
    auto stream = Open(section);
    if (stream == nullptr) return ResultLexiconOpenFailed;
    testing_memory::AllocationLimit noAllocation(0);
    return graph.Load(*stream);
  }

  static void ExpectEmpty(const RuleGraph& graph) {
    EXPECT_EQ(graph.StateCount(), 0u);
    EXPECT_EQ(graph.InitialState(), &emptyRuleState);
  }
};

std::u16string_view View(const char16_t* text) { return text; }

TEST_F(RuleGraphTest, ResolvesEveryReferenceToTheRecordItNames) {
  RuleGraph graph;
  const Bytes bytes = Sample().Write();
  uint64_t end = 0;
  ASSERT_EQ(Load(graph, bytes, &end), ResultOk);
  EXPECT_EQ(end, prefixSize + bytes.size());  // the whole section and no more
  ASSERT_EQ(graph.StateCount(), 3u);
  const RuleState* s0 = graph.State(0);
  const RuleState* s1 = graph.State(1);
  const RuleState* s2 = graph.State(2);
  EXPECT_EQ(graph.InitialState(), s0);

  EXPECT_EQ(View(s0->letters), u"ÁŠ");
  EXPECT_EQ(s0->targets[0], s1);
  EXPECT_EQ(s0->targets[1], s2);
  EXPECT_EQ(View(s1->letters), u"");
  EXPECT_EQ(s1->firstRule, nullptr);
  EXPECT_EQ(View(s2->letters), u"A");
  EXPECT_EQ(s2->targets[0], s0);  // state index 0 names the initial state

  const Rule* r1 = s0->firstRule;
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->historyMask, 0x0000000Cu);
  EXPECT_EQ(View(r1->pattern), u"S");
  const RuleAlternative* a1 = r1->firstAlternative;
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->spanMask, 0x80000002u);
  EXPECT_EQ(View(a1->replacement), u"Š");
  EXPECT_EQ(a1->variantMask, 1u);
  EXPECT_EQ(a1->costIndex, 8);
  EXPECT_EQ(a1->nextState, s1);
  EXPECT_EQ(a1->compareCount, 1);
  const RuleAlternative* a2 = a1->nextAlternative;
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(View(a2->replacement), u"");
  EXPECT_EQ(a2->costIndex, 12);
  EXPECT_EQ(a2->nextState, s0);
  EXPECT_EQ(a2->nextAlternative, nullptr);

  const Rule* r2 = r1->nextRule;
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(View(r2->pattern), u"");
  EXPECT_EQ(r2->firstAlternative, nullptr);
  EXPECT_EQ(r2->nextRule, nullptr);

  const Rule* r3 = s2->firstRule;
  ASSERT_NE(r3, nullptr);
  EXPECT_EQ(r3->historyMask, 0xFFFFFFFFu);
  EXPECT_EQ(View(r3->pattern), u"ŊG");
  EXPECT_EQ(r3->nextRule, nullptr);
  const RuleAlternative* a3 = r3->firstAlternative;
  ASSERT_NE(a3, nullptr);
  EXPECT_EQ(a3->spanMask, 0xFFFFFFFFu);
  EXPECT_EQ(View(a3->replacement), u"NG");
  EXPECT_EQ(a3->variantMask, 3u);
  EXPECT_EQ(a3->costIndex, 0);
  EXPECT_EQ(a3->nextState, s2);
  EXPECT_EQ(a3->compareCount, 0xFFFFFF);
  EXPECT_EQ(a3->nextAlternative, nullptr);
}

TEST_F(RuleGraphTest, NextTakesTheFirstOccurrenceAndNothingPastTheLetters) {
  RawGraph g;
  // The slice of state 0 is followed by another entry, which a scan that
  // went past the terminator would return.
  g.targets = {1, 2, 0, 1};
  g.states = {{g.Text(u"AŊA"), 0, 0}, {g.Text(u""), 4, 0}, {g.Text(u""), 0, 0}};
  RuleGraph graph;
  ASSERT_EQ(Load(graph, g.Write()), ResultOk);
  const RuleState* s0 = graph.InitialState();
  EXPECT_EQ(RuleState::Next(s0, u'A'), graph.State(1));
  EXPECT_EQ(RuleState::Next(s0, u'Ŋ'), graph.State(2));
  EXPECT_EQ(RuleState::Next(s0, u'B'), nullptr);
  EXPECT_EQ(RuleState::Next(s0, u'a'), nullptr);
  EXPECT_EQ(RuleState::Next(s0, u'\0'), nullptr);
}

TEST_F(RuleGraphTest, GraphsWithoutRulesOrStatesFallBackToTheEmptyState) {
  EXPECT_EQ(emptyRuleState.firstRule, nullptr);
  EXPECT_EQ(RuleState::Next(&emptyRuleState, u'A'), nullptr);
  EXPECT_EQ(RuleState::Next(&emptyRuleState, u'\0'), nullptr);

  RuleGraph graph;
  ExpectEmpty(graph);  // a new graph
  ASSERT_EQ(Load(graph, RawGraph().Write()), ResultOk);
  ExpectEmpty(graph);

  // A first state without rules or letters behaves like the empty state.
  RawGraph g;
  g.states = {{g.Text(u""), 0, 0}};
  ASSERT_EQ(Load(graph, g.Write()), ResultOk);
  ASSERT_EQ(graph.StateCount(), 1u);
  EXPECT_EQ(graph.InitialState()->firstRule, nullptr);
  for (const char16_t letter : std::u16string_view(u"AÁŠZ"))
    EXPECT_EQ(RuleState::Next(graph.InitialState(), letter), nullptr);
}

TEST_F(RuleGraphTest, RefusesEveryVersionButOne) {
  for (const int version : {0, 2, 0x31 /* the digit 1 */, 0xFF}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    RawGraph g = Sample();
    g.version = static_cast<uint8_t>(version);
    RuleGraph graph;
    EXPECT_EQ(Load(graph, g.Write()), ResultBadLexiconFile);
    ExpectEmpty(graph);
  }
  RuleGraph graph;
  EXPECT_EQ(Load(graph, {}), ResultBadLexiconFile);  // the section starts at the end of the file
}

// Counts the file cannot hold are refused before anything is allocated.
TEST_F(RuleGraphTest, RefusesCountsThatNeedMoreBytesThanTheFileHolds) {
  struct Case {
    const char* name;
    uint32_t counts[5];  // states, rules, alternatives, targets, units
  };
  const Case cases[] = {
      {"states", {0xFFFFFF, 0, 0, 0, 0}},     {"rules", {0, 0xFFFFFF, 0, 0, 0}},
      {"alternatives", {0, 0, 0xFFFFFF, 0, 0}}, {"targets", {0, 0, 0, 0xFFFFFF, 0}},
      {"units", {0, 0, 0, 0, 0xFFFFFF}},       {"one state", {1, 0, 0, 0, 0}},
      {"all", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes{1};
    for (const uint32_t count : c.counts) PutUInt24BE(bytes, count);
    bytes.resize(bytes.size() + 8, 0);  // fewer than any count above needs
    RuleGraph graph;
    EXPECT_EQ(LoadAllocatingNothing(graph, bytes), ResultBadLexiconFile);
  }

  Bytes cut = Sample().Write();
  cut.pop_back();
  RuleGraph graph;
  EXPECT_EQ(LoadAllocatingNothing(graph, cut), ResultBadLexiconFile);
  const Bytes head(cut.begin(), cut.begin() + 10);  // the counts themselves cut off
  EXPECT_EQ(LoadAllocatingNothing(graph, head), ResultBadLexiconFile);
}

using Change = std::function<void(RawGraph&)>;
struct ChangeCase {
  const char* name;
  Change change;
};

// Each case changes one reference of the sample into one that a search
// could not follow, or that would let it loop.
const ChangeCase hostileCases[] = {
    {"letters past the pool", [](RawGraph& g) { g.states[0].letters = static_cast<uint32_t>(g.pool.size()); }},
    {"pattern past the pool", [](RawGraph& g) { g.rules[0].pattern = static_cast<uint32_t>(g.pool.size()); }},
    {"replacement far past the pool", [](RawGraph& g) { g.alternatives[2].replacement = 0xFFFFFF; }},
    {"letters without a zero in the pool",
     [](RawGraph& g) {
       g.states[2].letters = static_cast<uint32_t>(g.pool.size());
       g.pool += u"AB";
     }},
    {"pattern without a zero in the pool",
     [](RawGraph& g) {
       g.rules[2].pattern = static_cast<uint32_t>(g.pool.size());
       g.pool += u"X";
     }},
    {"target names no state", [](RawGraph& g) { g.targets[1] = 3; }},
    {"target far past the states", [](RawGraph& g) { g.targets[0] = 0xFFFFFF; }},
    {"next state names no state", [](RawGraph& g) { g.alternatives[2].nextState = 3; }},
    {"slice shorter than the letters", [](RawGraph& g) { g.states[2].targets = 3; }},
    {"slice of empty letters past the table", [](RawGraph& g) { g.states[1].targets = 4; }},
    {"first rule past the rules", [](RawGraph& g) { g.states[0].firstRule = 4; }},
    {"next rule past the rules", [](RawGraph& g) { g.rules[1].nextRule = 4; }},
    {"first alternative past the alternatives", [](RawGraph& g) { g.rules[0].firstAlternative = 4; }},
    {"next alternative past the alternatives", [](RawGraph& g) { g.alternatives[0].nextAlternative = 4; }},
    {"record number far past", [](RawGraph& g) { g.rules[2].nextRule = 0xFFFFFF; }},
    {"cost index 13", [](RawGraph& g) { g.alternatives[1].costIndex = 13; }},
    {"cost index 0xFFFF", [](RawGraph& g) { g.alternatives[0].costIndex = 0xFFFF; }},
    {"rule that is its own next", [](RawGraph& g) { g.rules[1].nextRule = 2; }},
    {"rule chain back to its start", [](RawGraph& g) { g.rules[1].nextRule = 1; }},
    {"alternative chain back to its start", [](RawGraph& g) { g.alternatives[1].nextAlternative = 1; }},
    {"loop among rules no state uses",
     [](RawGraph& g) {
       const uint32_t pattern = g.Text(u"T");
       g.rules.push_back({0, pattern, 0, 5});
       g.rules.push_back({0, pattern, 0, 4});
     }},
    {"empty rewrite back to its own state",
     [](RawGraph& g) {
       g.alternatives.push_back({0, g.Text(u""), 0, 4, 0, 0, 0});
       g.rules[1].firstAlternative = 4;
     }},
    {"empty rewrites around two states, after other alternatives",
     [](RawGraph& g) {
       const uint32_t empty = g.Text(u"");
       g.alternatives.push_back({0, empty, 0, 4, 2, 0, 0});         // 4: to state 2
       g.alternatives.push_back({0, g.Text(u"X"), 0, 4, 1, 0, 0});  // 5: writes a letter
       g.alternatives.push_back({0, empty, 0, 4, 1, 0, 0});         // 6: back to state 1
       g.alternatives[4].nextAlternative = 6;
       g.rules.push_back({0, empty, 4, 0});  // 4: of state 1
       g.rules.push_back({0, empty, 5, 0});  // 5: of state 2, after rule 3
       g.states[1].firstRule = 4;
       g.rules[2].nextRule = 5;
     }},
};

TEST_F(RuleGraphTest, RefusesEveryReferenceASearchCouldNotFollow) {
  for (const ChangeCase& c : hostileCases) {
    SCOPED_TRACE(c.name);
    RawGraph g = Sample();
    c.change(g);
    // Loaded over a complete graph, which must not survive the failure.
    RuleGraph graph;
    ASSERT_EQ(Load(graph, Sample().Write()), ResultOk);
    EXPECT_EQ(Load(graph, g.Write()), ResultBadLexiconFile);
    ExpectEmpty(graph);
  }
}

// Odd but safe: each of these loads. (The sample itself holds cost index 12,
// compare count 0xFFFFFF and a pattern rewritten to nothing that goes back
// to its own state.)
const ChangeCase acceptedCases[] = {
    {"unterminated units that no string uses", [](RawGraph& g) { g.pool += u"AB"; }},
    {"slice of empty letters at the table's end", [](RawGraph& g) { g.states[1].targets = 3; }},
    {"an empty rewrite that leads on and never back",
     [](RawGraph& g) {
       g.alternatives.push_back({0, g.Text(u""), 0, 4, 2, 0, 0});
       g.rules.push_back({0, g.Text(u""), 4, 0});
       g.states[1].firstRule = 4;
     }},
    {"an empty pattern whose rewrite writes, back to its state",
     [](RawGraph& g) {
       g.alternatives.push_back({0, g.Text(u"Á"), 0, 4, 0, 0, 0});
       g.rules[1].firstAlternative = 4;
     }},
};

TEST_F(RuleGraphTest, LoadsReferencesThatAreOddButSafe) {
  for (const ChangeCase& c : acceptedCases) {
    SCOPED_TRACE(c.name);
    RawGraph g = Sample();
    c.change(g);
    RuleGraph graph;
    EXPECT_EQ(Load(graph, g.Write()), ResultOk);
    EXPECT_EQ(graph.StateCount(), 3u);
  }
}

// Chains may end in the same records: two states share rule 2, and two
// rules share alternative 2.
TEST_F(RuleGraphTest, ChainsMayShareTheirTails) {
  RawGraph g = Sample();
  g.states[1].firstRule = 2;
  g.rules[2].firstAlternative = 2;
  RuleGraph graph;
  ASSERT_EQ(Load(graph, g.Write()), ResultOk);
  const Rule* shared = graph.State(0)->firstRule->nextRule;
  EXPECT_EQ(graph.State(1)->firstRule, shared);
  EXPECT_EQ(graph.State(2)->firstRule->firstAlternative, graph.State(0)->firstRule->firstAlternative->nextAlternative);
}

TEST_F(RuleGraphTest, ASecondLoadReplacesTheFirstGraphWhole) {
  RuleGraph graph;
  ASSERT_EQ(Load(graph, Sample().Write()), ResultOk);
  RawGraph g;
  g.targets = {0};
  g.states = {{g.Text(u"Ž"), 0, 0}};
  ASSERT_EQ(Load(graph, g.Write()), ResultOk);
  ASSERT_EQ(graph.StateCount(), 1u);
  EXPECT_EQ(View(graph.InitialState()->letters), u"Ž");
  EXPECT_EQ(RuleState::Next(graph.InitialState(), u'Ž'), graph.InitialState());

  graph.Clear();
  ExpectEmpty(graph);
  graph.Free();  // on an empty graph
  ExpectEmpty(graph);
  ASSERT_EQ(Load(graph, Sample().Write()), ResultOk);
  EXPECT_EQ(graph.StateCount(), 3u);
}

TEST_F(RuleGraphTest, RunningOutOfMemoryLeavesTheGraphEmpty) {
  const Bytes bytes = Sample().Write();
  long failures = 0;
  for (long allowed = 0;; ++allowed) {
    SCOPED_TRACE(testing::Message() << "allocations allowed " << allowed);
    auto stream = Open(bytes);
    ASSERT_NE(stream, nullptr);
    RuleGraph graph;
    ResultCode result;
    {
      testing_memory::AllocationLimit limit(allowed);
      result = graph.Load(*stream);
    }
    if (result == ResultOk) break;
    ASSERT_EQ(result, ResultOutOfMemory);
    ExpectEmpty(graph);
    ++failures;
  }
  EXPECT_GT(failures, 0);
}

// With the section bigger than the stream's buffer, a read error can come
// before the counts, at the probe for the section's end, or in the middle
// of the records, where the stream then hands out zeros that would
// otherwise make a valid graph.
TEST_F(RuleGraphTest, RefusesASectionWhoseReadingFails) {
  RawGraph g = Sample();
  g.Text(std::u16string(3000, u'A'));
  const Bytes bytes = g.Write();
  for (const int64_t readable : {int64_t{0}, int64_t{10}, int64_t{16}, int64_t{4096}, int64_t{4097},
                                 static_cast<int64_t>(bytes.size()) - 1}) {
    SCOPED_TRACE(testing::Message() << "bytes readable " << readable);
    auto stream = Open(bytes);
    ASSERT_NE(stream, nullptr);
    platform::failures::FailReadAfter(readable);
    RuleGraph graph;
    EXPECT_EQ(graph.Load(*stream), ResultBadLexiconFile);
    ExpectEmpty(graph);
    platform::failures::Clear();
  }
}

}  // namespace
