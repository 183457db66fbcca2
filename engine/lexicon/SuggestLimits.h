// The cost ceiling and the margin of the suggestion driver, process-wide
// within a library: the "SPLM" section of the last main lexicon loaded, in
// any session, sets them for every session, published whole. Searches read
// them through CurrentSuggestLimits, once per call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/lexicon/PublishedTable.h"

struct SuggestLimits {
  int32_t ceilingBase;
  int32_t ceilingPerLetter;
  int32_t ceilingMax;
  int32_t marginBase;
  int32_t marginPerLetter;
  int32_t marginMax;

  friend bool operator==(const SuggestLimits&, const SuggestLimits&) = default;

  // For a word of n units: the cost ceiling and the margin of a search.
  int32_t Ceiling(size_t n) const { return Bounded(ceilingBase, ceilingPerLetter, n, ceilingMax); }
  int32_t Margin(size_t n) const { return Bounded(marginBase, marginPerLetter, n, marginMax); }

 private:
  // base + perLetter × n, at most limit, computed without overflow.
  static int32_t Bounded(int32_t base, int32_t perLetter, size_t n, int32_t limit) {
    const int64_t value = int64_t{base} + int64_t{perLetter} * static_cast<int64_t>(n);
    return static_cast<int32_t>(value < limit ? value : limit);
  }
};

constexpr size_t suggestLimitCount = 6;
// In the order of the fields, which is the order of the section's values.
using SuggestLimitValues = PublishedTable<suggestLimitCount>::Values;

constexpr SuggestLimits suggestLimitDefaults = {12, 2, 50, 8, 0, 8};

constexpr SuggestLimitValues ToValues(const SuggestLimits& limits) {
  return {limits.ceilingBase, limits.ceilingPerLetter, limits.ceilingMax,
          limits.marginBase,  limits.marginPerLetter,  limits.marginMax};
}
constexpr SuggestLimits ToLimits(const SuggestLimitValues& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

extern PublishedTable<suggestLimitCount> suggestLimits;

// A copy of the limits as the last publication left them.
inline SuggestLimits CurrentSuggestLimits() { return ToLimits(suggestLimits.Read()); }
inline void PublishSuggestLimits(const SuggestLimits& limits) { suggestLimits.Publish(ToValues(limits)); }
