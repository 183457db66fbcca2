// The analyses of a lexicon's words: the value of a word's terminal node
// indexes this table of entries, each two flag words and two penalties.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"
#include "engine/lexicon/AnalysisEntry.h"
#include "engine/lexicon/AnalysisList.h"
#include "include/ProofingInterface.h"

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
  int32_t Expand(uint16_t reference, AnalysisList& list, bool skipMarked) const {
    // Most values name a single analysis.
    if (reference >= tableCount || tableEntries[reference].IsOrEntry()) return ExpandChain(reference, list, skipMarked);
    const AnalysisEntry& entry = tableEntries[reference];
    list.listCount = 0;
    if (!skipMarked || (entry.Low() & FlagMarked) == 0) list.listEntries[list.listCount++] = entry;
    return list.listCount;
  }

  int32_t Count() const { return tableCount; }
  const AnalysisEntry& Entry(int32_t index) const { return tableEntries[index]; }

  // What a compound may need to know of a word before it walks on: the
  // categories and subcategories (bit cat | sub) of the analyses that
  // attach ("+") to a part before them, and per terminal value whether an
  // analysis of it may begin a join of its own (B or "-"), and the classes
  // of its analyses. A word whose analyses neither begin a join nor share a
  // class with an attaching analysis of the lexicons at hand ends every
  // compound. Known from the filling of the table on; without the memory
  // for it every value may begin a join.
  uint64_t AttachClasses() const { return attachClasses; }
  bool MayLead(uint16_t reference, uint64_t attaching) const {
    if (leaders == nullptr) return true;
    if (reference >= tableCount) return false;
    return leaders[reference].joins || (leaders[reference].classes & attaching) != 0;
  }
  static bool MayLead(const AnalysisEntry& entry, uint64_t attaching) {
    const FlagWord high = entry.High();
    return (high & (FlagB | FlagOpen)) != 0 || (attaching >> (high & classBits) & 1) != 0;
  }

  // What the analyses of a terminal value, as Expand gives them, say of a
  // word that ends there with no part before it: nothing (no analysis may
  // end it), refused (one may, yet the list is not final), or accepted
  // (IsFinal). Unknown without the memory for the answers. Known from the
  // filling of the table on, so a word end need not expand a list that
  // cannot be taken.
  enum class EndAnswer : uint8_t { Unknown, Nothing, Refused, Accepted };
  EndAnswer WordEnd(uint16_t reference, bool skipMarked) const {
    if (leaders == nullptr) return EndAnswer::Unknown;
    if (reference >= tableCount) return EndAnswer::Nothing;
    return leaders[reference].ends[skipMarked ? 1 : 0];
  }

 private:
  static constexpr FlagWord classBits = FlagCategoryMask | FlagSubcategoryMask;
  struct Leader {
    bool joins;
    EndAnswer ends[2];  // with the marked analyses, without them
    uint64_t classes;
  };
  void FindLeaders();
  int32_t ExpandChain(uint16_t reference, AnalysisList& list, bool skipMarked) const;

  int32_t tableCount = 0;
  int32_t tableCapacity = 0;
  AnalysisEntry* tableEntries = nullptr;
  uint64_t attachClasses = 0;
  Leader* leaders = nullptr;
};
