/*
 * Builds the flag table. An OrEntry (category 6 in the low three bits) chains two entries: take
 * names an ordinary entry and next continues the chain, so one trie value can expand to several
 * analyses. Add and AddOr append entries and return their indices. Validate checks every chain
 * before Write emits the table, so entries may be added in any order and may point forward.
 */
#include "tools/lexicon-writer/FlagTableWriter.h"

#include <string>

uint32_t OrEntryCode(uint32_t take, uint32_t next) {
  if (take > maxOrEntryIndex || next > maxOrEntryIndex)
    throw LexiconInputError("an OrEntry can name entries up to " + std::to_string(maxOrEntryIndex) + " only");
  // take fills bits 3-16 and next fills bits 17-30: take 2 and next 5 give 6 | 0x10 | 0xA0000 =
  // 0xA0016.
  return 6 | take << 3 | next << 17;
}
bool IsOrEntry(uint32_t code) { return (code & 7) == 6; }
uint32_t OrEntryTake(uint32_t code) { return code >> 3 & maxOrEntryIndex; }
uint32_t OrEntryNext(uint32_t code) { return code >> 17 & maxOrEntryIndex; }

uint32_t FlagTableWriter::Add(const FlagTableEntry& entry) {
  // The cap keeps Count within the 16-bit field that Write puts first.
  if (entries.size() >= maxFlagTableEntries)
    throw LexiconInputError("the flag table holds at most " + std::to_string(maxFlagTableEntries) + " entries");
  entries.push_back(entry);
  return static_cast<uint32_t>(entries.size() - 1);
}

uint32_t FlagTableWriter::AddOr(uint32_t take, uint32_t next) { return Add({OrEntryCode(take, next), 0, 0}); }

void FlagTableWriter::Validate() const {
  // analyses[i]: how many analyses entry i expands to, 0 while unknown.
  std::vector<uint32_t> analyses(entries.size(), 0);
  std::vector<uint32_t> chain;
  // Ordinary entries count one analysis each; OrEntries stay at 0 until the second pass.
  for (uint32_t start = 0; start < entries.size(); ++start) {
    if (!IsOrEntry(entries[start].code)) {
      analyses[start] = 1;
      continue;
    }
    const uint32_t take = OrEntryTake(entries[start].code);
    const uint32_t next = OrEntryNext(entries[start].code);
    if (take >= entries.size() || next >= entries.size())
      throw FlagTableError(start, "the OrEntry names entry " + std::to_string(take >= entries.size() ? take : next) +
                                      ", beyond the table's " + std::to_string(entries.size()) + " entries");
    if (IsOrEntry(entries[take].code))
      throw FlagTableError(start, "the OrEntry takes entry " + std::to_string(take) +
                                      ", itself an OrEntry; it must take an ordinary entry");
  }
  constexpr uint32_t onChain = 0xFFFFFFFF;
  for (uint32_t start = 0; start < entries.size(); ++start) {
    if (analyses[start] != 0) continue;
    // Follow the chain to an entry whose count is known, then count back.
    chain.clear();
    uint32_t at = start;
    // Marking each visited entry finds a chain that loops back within a single walk. Every marked
    // entry either gets its count or the call throws, so no mark outlasts one start.
    while (analyses[at] == 0) {
      analyses[at] = onChain;
      chain.push_back(at);
      at = OrEntryNext(entries[at].code);
    }
    if (analyses[at] == onChain)
      throw FlagTableError(start, "the OrEntry chain from entry " + std::to_string(start) + " comes back to entry " +
                                      std::to_string(at));
    uint32_t count = analyses[at];
    // Each step back adds one analysis. With entry 0 ordinary, entry 1 an OrEntry whose next is 0,
    // and entry 2 an OrEntry whose next is 1, the counts are 1, 2 and 3. count ends at the start's
    // total, the largest on the chain.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) analyses[*it] = ++count;
    if (count > maxAnalysesPerWord)
      throw FlagTableError(start, "the OrEntry chain from entry " + std::to_string(start) + " gives " +
                                      std::to_string(count) + " analyses; a word takes at most " +
                                      std::to_string(maxAnalysesPerWord));
  }
}

Bytes FlagTableWriter::Write() const {
  Validate();
  Bytes out;
  PutUInt16BE(out, Count());
  for (const FlagTableEntry& entry : entries) {
    PutUInt32LE(out, entry.code);
    PutUInt16LE(out, entry.penaltyA);
    PutUInt16LE(out, entry.penaltyB);
  }
  return out;
}
