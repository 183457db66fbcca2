// Main lexicon files for tests, seeds and benchmarks, built with the
// project's writers: the sections one by one (a word trie without shared
// tails), and whole valid files.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"

namespace lexiconFiles {

// The default analysis: "WI", category W, may end a word.
constexpr uint32_t defaultAnalysisCode = 0x0105u << 16;

inline void PutFlagTable(Bytes& out, const std::vector<uint32_t>& codes) {
  PutUInt16BE(out, static_cast<uint32_t>(codes.size()));
  for (uint32_t code : codes) {
    PutUInt32LE(out, code);
    PutUInt16LE(out, 0);
    PutUInt16LE(out, 0);
  }
}

// The smallest "WRDT": no analyses, one node, and a node stream that ends
// the root list at once (an empty trie).
inline Bytes MinimalWordTrie() {
  Bytes out{lexiconFormat::wordTrieVersion};
  PutFlagTable(out, {});
  PutUInt24BE(out, 1);
  PutMaskedCode(out, lexiconFormat::NodeListEnd);
  return out;
}

// A "WRDT" holding the words, with the default analysis as its only entry.
inline Bytes WordTrieOf(const std::vector<std::u16string>& words) {
  Bytes out{lexiconFormat::wordTrieVersion};
  PutFlagTable(out, {defaultAnalysisCode});
  std::vector<TrieWord> entries;
  for (const std::u16string& word : words) entries.push_back({word, 0});
  std::sort(entries.begin(), entries.end(), [](const TrieWord& a, const TrieWord& b) { return a.form < b.form; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const TrieWord& a, const TrieWord& b) { return a.form == b.form; }),
                entries.end());
  const NodeStream stream = WriteNodeStream(entries, TailSharing::None);
  PutUInt24BE(out, stream.nodeCount);
  out.insert(out.end(), stream.bytes.begin(), stream.bytes.end());
  return out;
}

// The head of an "SGRH": its version and its five counts; the records
// follow it.
inline Bytes RuleGraphHead(uint32_t states, uint32_t rules, uint32_t alternatives, uint32_t targets,
                           uint32_t units) {
  Bytes out{lexiconFormat::ruleGraphVersion};
  for (uint32_t count : {states, rules, alternatives, targets, units}) PutUInt24BE(out, count);
  return out;
}

// An "SGRH" with no states, rules, alternatives, targets or text.
inline Bytes EmptyRuleGraph() { return RuleGraphHead(0, 0, 0, 0, 0); }

// "SPNV": the version, then the costs given.
inline Bytes CostSection(const std::vector<uint16_t>& costs, uint8_t version = lexiconFormat::parameterVersion) {
  Bytes out{version};
  for (uint16_t cost : costs) PutUInt16BE(out, cost);
  return out;
}

// "SPLM": the version, then the six limits in the order of SuggestLimits.
inline Bytes LimitSection(const std::array<uint16_t, 6>& limits,
                          uint8_t version = lexiconFormat::parameterVersion) {
  Bytes out{version};
  for (uint16_t limit : limits) PutUInt16BE(out, limit);
  return out;
}

// "CMBI": the version, four values (1 each in a sound file) and five masked
// bytes of which the last must be 0.
inline Bytes CombinationSection(const std::array<uint16_t, 4>& values = {1, 1, 1, 1},
                                const std::array<uint8_t, 5>& bytes = {7, 8, 9, 10, 0},
                                uint8_t version = lexiconFormat::parameterVersion) {
  Bytes out{version};
  for (uint16_t value : values) PutUInt16BE(out, value);
  for (uint8_t byte : bytes) PutMaskedByte(out, byte);
  return out;
}

constexpr std::array<uint16_t, 6> standardLimits = {12, 2, 50, 8, 0, 8};

// The four required sections, with the default costs and limits.
inline std::vector<LexiconSection> RequiredSections(Bytes wordTrie = MinimalWordTrie()) {
  return {{"WRDT", std::move(wordTrie)},
          {"SGRH", EmptyRuleGraph()},
          {"SPNV", CostSection({8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999})},
          {"SPLM", LimitSection(standardLimits)}};
}

inline LexiconHeader HeaderFor(uint16_t language) {
  LexiconHeader header;
  header.language = language;
  return header;
}

inline Bytes ValidFile(uint16_t language) { return WriteLexiconFile(HeaderFor(language), RequiredSections()); }

// A directory laid out by hand, right after the header, with the sections
// behind it; an entry names a section by its index (the number of sections
// names the end of the file), or gives an offset of its own. A section's
// size is the next entry's offset minus its own, so a sound directory lists
// the sections in the order in which they stand in the file.
struct Entry {
  std::string tag;
  int section = -1;     // index into the sections (their count: the end), or -1
  uint32_t offset = 0;  // used when section is -1
};

// Where FileWithDirectory puts the sections behind a directory of
// entryCount entries; the last offset is the end of the file.
inline std::vector<uint32_t> SectionOffsets(const std::vector<Bytes>& sections, size_t entryCount) {
  std::vector<uint32_t> at;
  auto next = static_cast<uint32_t>(lexiconFormat::directoryOffsetPosition + 4 + 8 * entryCount);
  for (const Bytes& section : sections) {
    at.push_back(next);
    next += static_cast<uint32_t>(section.size());
  }
  at.push_back(next);
  return at;
}

inline Bytes FileWithDirectory(uint16_t language, const std::vector<Bytes>& sections,
                               const std::vector<Entry>& entries) {
  Bytes out = WriteLexiconHeader(HeaderFor(language), lexiconFormat::directoryOffsetPosition + 4);
  const std::vector<uint32_t> at = SectionOffsets(sections, entries.size());
  for (const Entry& entry : entries)
    PutDirectoryEntry(out, entry.tag, entry.section >= 0 ? at.at(entry.section) : entry.offset);
  for (const Bytes& section : sections) out.insert(out.end(), section.begin(), section.end());
  return out;
}

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace lexiconFiles
