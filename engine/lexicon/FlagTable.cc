/*
 * Loads a lexicon's table of analysis entries and derives a Leader for each entry from what its
 * chain of OrEntries expands to: whether any analysis joins on, which classes it reaches, and how
 * a word ending there is answered with and without marked analyses. Load reads every entry and
 * sets the count only afterwards, then FindLeaders runs over the finished table. SetDefault, after
 * a Reserve, does the same for one default entry.
 */
#include "engine/lexicon/FlagTable.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/files/StreamExtent.h"
#include "engine/lexicon/LexiconReaders.h"

namespace {

// "WI": category W, may end a word; nothing after a join.
constexpr AnalysisEntry defaultEntry{PackFlagWords(CategoryW | FlagI, 0), 0, 0};
// CategoryW 5 with FlagI 0x100 makes the high word 0x0105, shifted into bits 16-31; the low word
// is 0.
static_assert(defaultEntry.code == 0x01050000);

// On disk each entry is a 32-bit code and two 16-bit penalties, so a count of 3 needs 24 bytes.
constexpr uint64_t entryBytes = 8;

// Accepted when a final analysis exists and none refuses; Refused when a final one is vetoed by
// "!"; Nothing when no analysis may end the word.
FlagTable::EndAnswer EndOf(const AnalysisList& list) {
  if (list.IsFinal()) return FlagTable::EndAnswer::Accepted;
  return list.AnyFinal() ? FlagTable::EndAnswer::Refused : FlagTable::EndAnswer::Nothing;
}

ResultCode StreamFailure(const FileStream& stream) {
  return stream.Broken() ? ResultLexiconReadError : ResultBadLexiconFile;
}

}  // namespace

FlagTable::~FlagTable() { Free(); }

void FlagTable::Free() {
  delete[] tableEntries;
  tableEntries = nullptr;
  tableCount = 0;
  tableCapacity = 0;
  delete[] leaders;
  leaders = nullptr;
  attachClasses = 0;
}

void FlagTable::FindLeaders() {
  delete[] leaders;
  leaders = nullptr;
  attachClasses = 0;
  for (int32_t i = 0; i < tableCount; ++i) {
    const AnalysisEntry& entry = tableEntries[i];
    // attachClasses comes from plain entries only, not from chain expansion, and stays set even
    // when the leaders cannot be allocated.
    if (!entry.IsOrEntry() && (entry.High() & FlagAttach) != 0) attachClasses |= uint64_t{1} << (entry.High() & classBits);
  }
  if (tableCount == 0) return;
  leaders = new (std::nothrow) Leader[static_cast<size_t>(tableCount)];
  if (leaders == nullptr) return;
  AnalysisList list;
  for (int32_t i = 0; i < tableCount; ++i) {
    // Marked analyses too: they take part while a word is verified as written.
    Expand(static_cast<uint16_t>(i), list, false);
    Leader leader{false, {EndOf(list), EndAnswer::Unknown}, 0};
    for (int32_t j = 0; j < list.listCount; ++j) {
      const FlagWord high = list.listEntries[j].High();
      leader.joins = leader.joins || (high & (FlagB | FlagOpen)) != 0;
      leader.classes |= uint64_t{1} << (high & classBits);
    }
    Expand(static_cast<uint16_t>(i), list, true);
    leader.ends[1] = EndOf(list);
    leaders[i] = leader;
  }
}

bool FlagTable::Reserve(int32_t n) {
  Free();
  // n of 0 is refused too; Load lets that case through because n > 0 is false, which leaves an
  // empty table with no leaders.
  if (n <= 0 || static_cast<size_t>(n) > SIZE_MAX / sizeof(AnalysisEntry)) return false;
  tableEntries = new (std::nothrow) AnalysisEntry[static_cast<size_t>(n)];
  if (tableEntries == nullptr) return false;
  tableCapacity = n;
  return true;
}

void FlagTable::SetDefault() {
  if (tableEntries == nullptr) return;
  tableEntries[0] = defaultEntry;
  tableCount = 1;
  FindLeaders();
}

ResultCode FlagTable::Load(FileStream& stream) {
  Free();
  const auto n = static_cast<int32_t>(ReadUInt16BE(stream));
  if (stream.Failed()) return StreamFailure(stream);
  const uint64_t bytes = entryBytes * static_cast<uint64_t>(n);
  // Checked before any allocation. A stream that only ends short gives ResultBadLexiconFile, and a
  // read error gives ResultLexiconReadError.
  if (!StreamHasBytes(stream, bytes)) return StreamFailure(stream);
  if (!Reserve(n) && n > 0) return ResultOutOfMemory;
  for (int32_t i = 0; i < n; ++i) {
    AnalysisEntry& entry = tableEntries[i];
    entry.code = ReadUInt32LE(stream);
    entry.penaltyA = static_cast<int32_t>(ReadUInt16LE(stream));
    entry.penaltyB = static_cast<int32_t>(ReadUInt16LE(stream));
  }
  // The file may still shrink or fail under the reader.
  if (stream.Failed()) {
    const ResultCode failure = StreamFailure(stream);
    Free();
    return failure;
  }
  // The count is set only now, so a failure above leaves a freed, empty table.
  tableCount = n;
  FindLeaders();
  return ResultOk;
}

// Example: if entry 4 is PackOrEntry(7, 9), the walk takes entry 7 and goes on at 9; a plain entry
// 9 is then taken and ends the walk, giving a count of 2.
int32_t FlagTable::ExpandChain(uint16_t reference, AnalysisList& list, bool skipMarked) const {
  list.listCount = 0;
  auto take = [&](const AnalysisEntry& e) {
    if (!skipMarked || (e.Low() & FlagMarked) == 0) list.Append(e);
  };
  uint32_t index = reference;
  // A chain visits each entry once at most; a longer one loops.
  for (int32_t step = 0; step < tableCount && index < static_cast<uint32_t>(tableCount); ++step) {
    const AnalysisEntry& entry = tableEntries[index];
    if (!entry.IsOrEntry()) {
      take(entry);
      break;
    }
    const uint32_t first = entry.OrTake();
    if (first >= static_cast<uint32_t>(tableCount)) break;
    take(tableEntries[first]);
    if (list.IsFull()) break;
    index = entry.OrNext();
  }
  return list.listCount;
}
