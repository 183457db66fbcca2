// Reads a lexicon source line by line: "[section]" headers, then the lines
// of the section. A line that fails still takes its place (a flag entry's
// number and name, a state, a rule), so that the lines after it are read
// as meant and fail only for faults of their own.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/lexicon/CostTable.h"
#include "tools/lexicon-compiler/LexiconSource.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/SourceNumber.h"
#include "tools/lexicon-writer/SourceReader.h"

namespace {

// In the order of the names given to the reader.
enum class Section { Lexicon, Flags, Words, Rules };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Example: "_a.b-1" is a name, while "1a" and "" are not.
bool IsName(std::string_view text) {
  if (text.empty() || !(IsAsciiLetter(text[0]) || text[0] == '_')) return false;
  for (char c : text)
    if (!(IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '-')) return false;
  return true;
}

constexpr const char* nameRule = " is no name: a letter or '_', then letters, digits, '_', '.' or '-'";

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Inherits privately from SourceReader. ReadLines calls ReadLine once per line with section,
// fields and lineNumber set. The code relies on Fail not returning: FlagLine catches the
// SourceError it ends a line with, and RuleText has no return after its Fail.
class Parser : SourceReader {
 public:
  Parser(std::string_view text, SourceFaults& faults)
      : SourceReader(text, faults, {"lexicon", "flags", "words", "rules"}) {}

  // All lines are read before Finish, so or-entries and state references may name things defined
  // further down.
  LexiconSource Parse() {
    ReadLines();
    Finish();
    return std::move(source);
  }

 private:
  void ReadLine(const SourceLines& lines) override {
    // The section index follows the order of the names passed to SourceReader in the constructor.
    switch (static_cast<Section>(section)) {
      case Section::Lexicon: return LexiconLine();
      case Section::Flags: return FlagLine(lines);
      case Section::Words: return WordLine();
      case Section::Rules: return RuleLine();
    }
  }

  void ExpectFields(size_t count, const char* form) const {
    if (fields.size() != count) Fail(std::string("expected ") + form);
  }

  // [lexicon]

  void LexiconLine() {
    const std::string_view key = fields[0];
    if (key == "language") {
      Once(source.languageLine, "language");
      ExpectFields(2, "language NUMBER");
      source.language = static_cast<uint16_t>(Number(fields[1], 0xFFFF, "language"));
    } else if (key == "costs") {
      Once(costsLine, "costs");
      // The first field is the key, so the number of costs is fields.size() - 1.
      if (fields.size() - 1 > maxCostValues)
        Fail("at most " + std::to_string(maxCostValues) + " costs, not " + std::to_string(fields.size() - 1));
      for (size_t i = 1; i < fields.size(); ++i)
        source.costs.push_back(static_cast<uint16_t>(Number(fields[i], 0xFFFF, "cost")));
    } else if (key == "limits") {
      ExpectFields(1 + limitValueCount, "limits and six numbers");
      Once(limitsLine, "limits");
      for (size_t i = 0; i < limitValueCount; ++i)
        source.limits[i] = static_cast<uint16_t>(Number(fields[i + 1], 0xFFFF, "limit"));
    } else if (key == "combination") {
      // Each line adds one four-byte group, and CompileLexicon writes one CMBI section per group.
      // "combination" alone gives {0,0,0,0}. "combination 1 2 3 4" gives bytes 1 to 4.
      if (fields.size() != 1 && fields.size() != 5) Fail("expected combination, alone or with four byte values");
      std::array<uint8_t, 4> bytes{};
      for (size_t i = 1; i < fields.size(); ++i) bytes[i - 1] = static_cast<uint8_t>(Number(fields[i], 0xFF, "byte"));
      source.combinations.push_back(bytes);
    } else {
      Fail("unknown setting " + Quote(key) + "; [lexicon] has language, costs, limits and combination");
    }
  }

  // [flags]

  struct PendingEntry {
    FlagTableEntry entry;
    std::string_view take, next;  // an OrEntry's references; empty for an ordinary entry
    uint32_t line;
  };

  // A line that fails is an entry all the same: the numbers of the entries
  // after it, and the words that name it, stay as written.
  void FlagLine(const SourceLines& lines) {
    // On any fault, while there is room in the table, the line still takes the next index and its
    // first field as a name (unless that name is taken), holding an empty entry. Example: with A
    // at 0, a failing B takes 1 and C stays at 2. The rethrow still reports the fault.
    try {
      FlagEntryLine(lines);
    } catch (const SourceError&) {
      if (entries.size() < maxFlagTableEntries) {
        flagNames.try_emplace(fields[0], static_cast<uint32_t>(entries.size()));
        entries.push_back({{}, {}, {}, lineNumber});
      }
      throw;
    }
  }

  void FlagEntryLine(const SourceLines& lines) {
    const std::string_view name = fields[0];
    if (!IsName(name)) Fail("flag entry name " + Quote(name) + nameRule);
    if (fields.size() < 2) Fail("expected NAME CODE [PENALTY_A PENALTY_B] or NAME or TAKE NEXT");
    if (entries.size() >= maxFlagTableEntries)
      Fail("the flag table holds at most " + std::to_string(maxFlagTableEntries) + " entries");
    // The new entry's index is its position in entries, which is the number it will have in the
    // flag table.
    const auto [it, added] = flagNames.try_emplace(name, static_cast<uint32_t>(entries.size()));
    if (!added)
      Fail("flag entry " + Quote(name) + " is defined twice (first at line " +
           std::to_string(entries[it->second].line) + ")");
    PendingEntry pending{{}, {}, {}, lineNumber};
    if (fields[1] == "or") {
      if (fields.size() != 4) Fail("expected NAME or TAKE NEXT");
      pending.take = fields[2];
      pending.next = fields[3];
    } else {
      try {
        // ParseFlagEntry's LexiconInputError becomes a fault of this line.
        pending.entry = ParseFlagEntry(lines.Rest(1));
      } catch (const LexiconInputError& e) {
        Fail(e.what());
      }
    }
    entries.push_back(pending);
  }

  // An entry's index from its name or number, or nothing.
  std::optional<uint32_t> FindEntry(std::string_view reference) const {
    // A leading digit means an index, checked against the entries read so far. Example: "3" with
    // two entries gives nothing.
    if (IsDigit(reference[0])) {
      const auto index = ParseSourceNumber(reference, 0xFFFFFFFF);
      if (index && *index < entries.size()) return index;
      return std::nullopt;
    }
    const auto it = flagNames.find(reference);
    if (it == flagNames.end()) return std::nullopt;
    return it->second;
  }

  // [words]

  void WordLine() {
    if (fields.size() != 2) {
      if (fields.size() == 1) Fail("the word " + Quote(fields[0]) + " has no flag entry");
      Fail("expected WORD FLAG_ENTRY");
    }
    const std::string_view word = fields[0];
    // During reading, only entries above this line can be found, placeholders from failed lines
    // included.
    const auto entry = FindEntry(fields[1]);
    if (!entry) Fail("no flag entry " + Quote(fields[1]) + " above this line");
    std::u16string stored;
    try {
      stored = ToStoredForm(DecodeUtf8(word));
    } catch (const LexiconInputError& e) {
      Fail("word " + Quote(word) + ": " + e.what());
    }
    if (const std::string fault = TrieWordFault(stored); !fault.empty()) Fail("word " + Quote(word) + ": " + fault);
    // wordLines and wordTexts are pushed together with words only after every check passes, so the
    // three stay parallel. WriteWords uses them to name duplicate words.
    source.words.push_back({std::move(stored), static_cast<uint16_t>(*entry)});
    source.wordLines.push_back(lineNumber);
    source.wordTexts.push_back(word);
  }

  // [rules]

  struct StateReference {
    bool transition;  // a transition's target, else an alternative's next state
    uint32_t state, rule, index;
    std::string_view name;
    uint32_t line;
  };

  // currentState is null until the first "state" line.
  RuleGraphState& CurrentState(const char* what) const {
    if (currentState == nullptr) Fail(std::string(what) + " belongs to a state: put a \"state\" line before it");
    return *currentState;
  }

  std::u16string RuleText(std::string_view field, bool storedForm) const {
    std::string_view inner = field;
    // One pair of surrounding quotes is stripped when both are present: "\"ab\"" gives ab, and a
    // lone quote stays. Transition letters are left decoded; patterns and replacements are
    // converted to stored form.
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') inner = inner.substr(1, inner.size() - 2);
    std::u16string units = DecodeUtf8(inner);
    if (!storedForm) return units;
    try {
      return ToStoredForm(units);
    } catch (const LexiconInputError& e) {
      Fail(Quote(field) + ": " + e.what());
    }
  }

  void RuleLine() {
    const std::string_view key = fields[0];
    // This is computed before a "state" line adds a state. It is used only by "on" and "alt",
    // which reach CurrentState first, so a state exists then.
    const auto stateIndex = static_cast<uint32_t>(source.states.size() - 1);
    if (key == "state") {
      const std::string_view name = fields.size() > 1 ? fields[1] : std::string_view();
      const auto index = static_cast<uint32_t>(source.states.size());
      // The state is added before its fields are checked. A failing state line still takes its
      // index, and the lines after it attach to it rather than to the previous state.
      source.states.emplace_back();
      stateLines.push_back(lineNumber);
      stateTitles.push_back(name);
      currentState = &source.states.back();
      ExpectFields(2, "state NAME");
      if (!IsName(name)) Fail("state name " + Quote(name) + nameRule);
      // On a repeated name, the first definition keeps the name.
      const auto [it, added] = stateNames.try_emplace(name, index);
      if (!added)
        Fail("state " + Quote(name) + " is defined twice (first at line " + std::to_string(stateLines[it->second]) +
             ")");
    } else if (key == "on") {
      ExpectFields(3, "on LETTERS TARGET_STATE");
      RuleGraphState& state = CurrentState("a transition");
      const std::u16string letters = RuleText(fields[1], false);
      if (letters.empty()) Fail("a transition needs at least one letter");
      for (char16_t letter : letters) {
        if (state.letters.find(letter) != std::u16string::npos)
          Fail("the state has a transition on " + EncodeUtf8(std::u16string(1, letter)) + " already");
        // Each letter becomes one transition with target 0 for now. ResolveStates later fills
        // targets at the recorded index, which is the letter's position in state.letters.
        references.push_back({true, stateIndex, 0, static_cast<uint32_t>(state.letters.size()), fields[2], lineNumber});
        state.letters.push_back(letter);
        state.targets.push_back(0);
      }
    } else if (key == "rule") {
      RuleGraphState& state = CurrentState("a rule");
      // The rule is added before its fields are checked, so the alt lines below attach to it even
      // when this line fails.
      RuleGraphRule& rule = state.rules.emplace_back();
      ExpectFields(3, "rule HISTORY_MASK PATTERN");
      rule.historyMask = Number(fields[1], 0xFFFFFFFF, "history mask");
      rule.pattern = RuleText(fields[2], true);
    } else if (key == "alt") {
      ExpectFields(7, "alt SPAN_MASK REPLACEMENT VARIANT_MASK COST_INDEX NEXT_STATE COMPARE_COUNT");
      RuleGraphState& state = CurrentState("an alternative");
      if (state.rules.empty()) Fail("an alternative belongs to a rule: put a \"rule\" line before it");
      RuleGraphRule& rule = state.rules.back();
      RuleGraphAlternative alternative;
      alternative.spanMask = Number(fields[1], 0xFFFFFFFF, "span mask");
      alternative.replacement = RuleText(fields[2], true);
      alternative.variantMask = Number(fields[3], 0xFFFFFFFF, "variant mask");
      const size_t length = alternative.replacement.size();
      // Example: for a replacement of length 2, mask 4 shifted right by 2 gives 1 and is refused,
      // while mask 3 passes. From 32 units on, no shift is done.
      if (length < 32 && alternative.variantMask >> length != 0)
        Fail("variant mask " + Quote(fields[3]) + " selects units beyond the replacement's " + std::to_string(length));
      alternative.costIndex = Number(fields[4], maxCostIndex, "cost index");
      alternative.compareCount = Number(fields[6], 0xFFFFFF, "compare count");
      // The next state is resolved later. The index is the alternative's position, taken before
      // the push.
      references.push_back({false, stateIndex, static_cast<uint32_t>(state.rules.size() - 1),
                            static_cast<uint32_t>(rule.alternatives.size()), fields[5], lineNumber});
      rule.alternatives.push_back(std::move(alternative));
    } else {
      Fail("unknown line " + Quote(key) + "; [rules] has state, on, rule and alt lines");
    }
  }

  void ResolveStates() {
    for (const StateReference& reference : references) {
      uint32_t target;
      // A name that cannot be resolved is reported and leaves the target or next state at 0.
      if (IsDigit(reference.name[0])) {
        const auto index = ParseSourceNumber(reference.name, 0xFFFFFFFF);
        if (!index || *index >= source.states.size()) {
          faults.Add(reference.line, "no state " + Quote(reference.name));
          continue;
        }
        target = *index;
      } else {
        const auto it = stateNames.find(reference.name);
        if (it == stateNames.end()) {
          faults.Add(reference.line, "no state named " + Quote(reference.name));
          continue;
        }
        target = it->second;
      }
      RuleGraphState& state = source.states[reference.state];
      if (reference.transition) state.targets[reference.index] = target;
      else state.rules[reference.rule].alternatives[reference.index].nextState = target;
    }
  }

  // The search follows a rewrite of the empty pattern into the empty
  // replacement without consuming or writing anything; a cycle of such
  // rewrites at no cost, under the costs this lexicon sets, would never end.
  void CheckFreeRewriteCycles() const {
    CostValues costs = costDefaults;
    // The lexicon's costs override the defaults from index 0 upward. Example: "costs 5 0" sets
    // costs[0]=5 and costs[1]=0 and leaves the rest at their defaults.
    for (size_t i = 0; i < source.costs.size(); ++i) costs[i] = source.costs[i];
    struct Edge {
      uint32_t to, line;
    };
    // An edge is added only for an alternative with an empty pattern, an empty replacement and
    // cost 0.
    std::vector<std::vector<Edge>> edges(source.states.size());
    for (const StateReference& reference : references) {
      if (reference.transition) continue;
      const RuleGraphRule& rule = source.states[reference.state].rules[reference.rule];
      const RuleGraphAlternative& alternative = rule.alternatives[reference.index];
      if (rule.pattern.empty() && alternative.replacement.empty() && costs[alternative.costIndex] == 0)
        edges[reference.state].push_back({alternative.nextState, reference.line});
    }
    // A depth-first search with an explicit stack. An edge into a state still on the path closes a
    // cycle, and the fault goes on that edge's alt line. Example: free edges A→B and B→A, searched
    // from A, report B's line naming A.
    enum Mark : uint8_t { unseen, onPath, done };
    std::vector<Mark> marks(source.states.size(), unseen);
    std::vector<std::pair<uint32_t, size_t>> path;  // state, next edge to follow
    for (uint32_t start = 0; start < source.states.size(); ++start) {
      if (marks[start] != unseen) continue;
      marks[start] = onPath;
      path.push_back({start, 0});
      while (!path.empty()) {
        auto& [state, next] = path.back();
        if (next == edges[state].size()) {
          marks[state] = done;
          path.pop_back();
          continue;
        }
        const Edge edge = edges[state][next++];
        if (marks[edge.to] == onPath)
          faults.Add(edge.line, "a rewrite of nothing into nothing at no cost leads back to state " +
                                    Quote(stateTitles[edge.to]) + "; the suggestion search would not end");
        if (marks[edge.to] == unseen) {
          marks[edge.to] = onPath;
          path.push_back({edge.to, 0});
        }
      }
    }
  }

  // Entries are added in source order, one per pending entry, so flag indices match flagLines and
  // the numbers words were given. Or-references are looked up now, so they see every entry.
  void BuildFlagTable() {
    for (const PendingEntry& pending : entries) {
      source.flagLines.push_back(pending.line);
      if (pending.take.empty()) {
        source.flags.Add(pending.entry);
        continue;
      }
      // An OrEntry that cannot be made is an ordinary one in its place,
      // so that the numbers of the entries after it stay.
      const auto take = FindEntry(pending.take);
      const auto next = FindEntry(pending.next);
      if (!take || !next) {
        faults.Add(pending.line, "no flag entry " + Quote(!take ? pending.take : pending.next));
        source.flags.Add({});
        continue;
      }
      try {
        source.flags.AddOr(*take, *next);
      } catch (const LexiconInputError& e) {
        faults.Add(pending.line, e.what());
        source.flags.Add({});
      }
    }
    try {
      // The whole table is checked at once, and the entry index in the error is mapped to its
      // source line.
      source.flags.Validate();
    } catch (const FlagTableError& e) {
      faults.Add(source.flagLines[e.entry], e.what());
    }
  }

  void Finish() {
    if (source.languageLine == 0) faults.Add(0, "no \"language\" line in [lexicon]");
    BuildFlagTable();
    // A state not found leaves its reference at state 0, where the cycles
    // it seems to close would be no fault of the source.
    const size_t before = faults.Count();
    ResolveStates();
    if (faults.Count() == before) CheckFreeRewriteCycles();
  }

  LexiconSource source;

  // Set by Once, so a second costs or limits line can be refused.
  uint32_t costsLine = 0, limitsLine = 0;

  std::vector<PendingEntry> entries;
  // The keys are views into the source text, and the values are entry indices.
  std::unordered_map<std::string_view, uint32_t> flagNames;

  // Points into source.states. It is set only right after an emplace_back, so a reallocation never
  // leaves it stale.
  RuleGraphState* currentState = nullptr;
  std::unordered_map<std::string_view, uint32_t> stateNames;
  std::vector<uint32_t> stateLines;
  std::vector<std::string_view> stateTitles;
  std::vector<StateReference> references;
};

}  // namespace

// The text must outlive the result, because wordTexts are views into it.
LexiconSource ParseLexiconSource(std::string_view text, SourceFaults& faults) {
  return Parser(text, faults).Parse();
}
