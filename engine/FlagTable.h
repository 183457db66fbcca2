// The analyses of a lexicon's words: the value of a word's terminal node
// indexes this table of entries, each two flag words and two penalties.
#pragma once

#include <cstdint>

#include "engine/AnalysisEntry.h"
#include "engine/AnalysisList.h"
#include "engine/FileStream.h"
#include "engine/ResultCodes.h"

class FlagTable {
 public:
  FlagTable() = default;
  ~FlagTable();
  FlagTable(const FlagTable&) = delete;
  FlagTable& operator=(const FlagTable&) = delete;

  // Empties the table and makes room for n entries; false when none exist
  // afterwards (n of 0 or less, or no memory).
  bool Reserve(int32_t n);
  void Free();
  // The single default analysis ("WI", penalties 0) as entry 0, when room
  // was reserved; otherwise nothing.
  void SetDefault();
  // From the binary form: a 16-bit big-endian count, then per entry a 32-bit
  // little-endian code and two 16-bit little-endian penalties. A count that
  // the rest of the file cannot hold, or a table cut short, is a bad file.
  ResultCode Load(FileStream& stream);

  // The analyses that a terminal's value refers to, into list: the entry
  // itself, or what a chain of OrEntry links takes. skipMarked leaves out
  // the analyses marked "=". A malformed chain (an index outside the table,
  // a loop) ends the expansion with what was gathered. The number of
  // entries in the list.
  int32_t Expand(uint16_t reference, AnalysisList& list, bool skipMarked) const;

  int32_t Count() const { return tableCount; }
  const AnalysisEntry& Entry(int32_t index) const { return tableEntries[index]; }

 private:
  int32_t tableCount = 0;
  int32_t tableCapacity = 0;
  AnalysisEntry* tableEntries = nullptr;
};
