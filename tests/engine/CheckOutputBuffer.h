// A caller's output record of a check command over buffers of its own,
// with guards behind them, for the tests of what the engine writes there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/InterfaceRecords.h"

// A caller's output record with guard units and a guard entry behind the
// stated capacities, set up as the check driver leaves it before a command.
class CheckOutputBuffer {
 public:
  // What stands behind the capacities, and in every entry's rating.
  static constexpr char16_t guardUnit = 0xEEEE;
  static constexpr int32_t callerRating = 77;

  CheckOutputBuffer(uint32_t bufferCapacity, uint32_t entryCapacity)
      : units(bufferCapacity + 8, guardUnit), slots(entryCapacity + 1, SuggestionEntry{nullptr, 0, 0, callerRating}) {
    record.buffer = units.data();
    record.entries = slots.data();
    record.entryCapacity = entryCapacity;
    record.bufferCapacity = bufferCapacity;
    record.errorStart = 3;
    record.errorLength = 4;
    units[0] = units[1] = 0;
  }

  // The strings of the list as a host reads them: up to the first empty one.
  std::vector<std::u16string> List() const {
    std::vector<std::u16string> strings;
    for (const char16_t* p = units.data(); *p != 0; p += strings.back().size() + 1) strings.emplace_back(p);
    return strings;
  }
  std::vector<std::u16string> EntryTexts() const {
    std::vector<std::u16string> texts;
    for (uint32_t i = 0; i < record.entryCount; ++i) texts.emplace_back(slots[i].text);
    return texts;
  }
  bool GuardsIntact() const {
    for (size_t i = record.bufferCapacity; i < units.size(); ++i)
      if (units[i] != guardUnit) return false;
    return slots[record.entryCapacity].text == nullptr && slots[record.entryCapacity].rating == callerRating;
  }
  int32_t Rating(size_t i) const { return slots[i].rating; }

  CheckOutput record{};

 private:
  std::vector<char16_t> units;
  std::vector<SuggestionEntry> slots;
};
