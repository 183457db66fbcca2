// Word tries of small main lexicons whose words carry flag entries in the
// notation of the lexicon tools ("WI", "NnB", "NE/! 3 4").
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"
#include "tools/lexicon-writer/FlagNotation.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"

struct FlaggedWord {
  std::u16string form;
  std::string entry = "WI";
};

// A "WRDT" holding the words, one flag-table entry per distinct notation.
inline Bytes FlaggedWordTrie(const std::vector<FlaggedWord>& words) {
  std::map<std::string, uint16_t> index;
  std::vector<FlagTableEntry> entries;
  std::vector<TrieWord> trieWords;
  for (const FlaggedWord& word : words) {
    auto [at, added] = index.emplace(word.entry, static_cast<uint16_t>(entries.size()));
    if (added) entries.push_back(ParseFlagEntry(word.entry));
    trieWords.push_back({word.form, at->second});
  }
  std::sort(trieWords.begin(), trieWords.end(), [](const TrieWord& a, const TrieWord& b) { return a.form < b.form; });
  Bytes out{lexiconFormat::wordTrieVersion};
  PutUInt16BE(out, static_cast<uint32_t>(entries.size()));
  for (const FlagTableEntry& entry : entries) {
    PutUInt32LE(out, entry.code);
    PutUInt16LE(out, entry.penaltyA);
    PutUInt16LE(out, entry.penaltyB);
  }
  const NodeStream stream = WriteNodeStream(trieWords, TailSharing::Shared);
  PutUInt24BE(out, stream.nodeCount);
  out.insert(out.end(), stream.bytes.begin(), stream.bytes.end());
  return out;
}
