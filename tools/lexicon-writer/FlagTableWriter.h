// The flag table of a main lexicon: the analysis entries that the terminal
// values of the word trie index, and its binary form inside "WRDT".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/FlagNotation.h"
#include "tools/lexicon-writer/LexiconInputError.h"

// Analyses one word may have: the engine gathers at most this many.
constexpr uint32_t maxAnalysesPerWord = 20;
// An OrEntry names its two entries in 14 bits each.
constexpr uint32_t maxOrEntryIndex = 0x3FFF;
constexpr uint32_t maxFlagTableEntries = 0xFFFF;

// An OrEntry: take the entry at take, continue with the entry at next.
uint32_t OrEntryCode(uint32_t take, uint32_t next);
bool IsOrEntry(uint32_t code);
uint32_t OrEntryTake(uint32_t code);
uint32_t OrEntryNext(uint32_t code);

// A fault of one entry of the table.
struct FlagTableError : LexiconInputError {
  FlagTableError(uint32_t entry, const std::string& message) : LexiconInputError(message), entry(entry) {}
  uint32_t entry;
};

class FlagTableWriter {
 public:
  // The index of the entry added.
  uint32_t Add(const FlagTableEntry& entry);
  uint32_t AddOr(uint32_t take, uint32_t next);

  uint32_t Count() const { return static_cast<uint32_t>(entries.size()); }
  const FlagTableEntry& Entry(uint32_t index) const { return entries[index]; }

  // Every OrEntry names entries of the table, takes an ordinary entry, and
  // its chain ends at an ordinary entry within maxAnalysesPerWord analyses.
  // Throws FlagTableError for the first entry that breaks this.
  void Validate() const;

  // 16-bit big-endian count, then per entry the code (32-bit little-endian)
  // and the two penalties (16-bit little-endian). Validates first.
  Bytes Write() const;

 private:
  std::vector<FlagTableEntry> entries;
};
