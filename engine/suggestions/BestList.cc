// The best list of a suggestion command: at most eight candidates, sorted
// by ascending cost, the earlier offer ahead among equal costs, no text
// twice; the ceiling falls as it fills, and the flush writes out those
// within the margin of the best.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/suggestions/Suggester.h"
#include "engine/text/WideString.h"

namespace {

// A candidate's rating is this less its cost.
constexpr int32_t topRating = 255;

// The list keeps costs in signed 8 bits; dearer paths all rank as the
// dearest that fits, which keeps the list ordered.
int8_t ListCost(int32_t cost) { return static_cast<int8_t>(std::clamp<int32_t>(cost, INT8_MIN, INT8_MAX)); }

}  // namespace

// The best texts are C heap copies.
Suggester::~Suggester() {
  for (char16_t*& text : bestTexts) {
    std::free(text);
    text = nullptr;
  }
}

int32_t Suggester::OfferCandidate(const char16_t* text, int32_t cost) {
  const int8_t offered = ListCost(cost);
  int32_t insertAt = 0;
  int32_t drop = bestCount < bestListCapacity ? bestCount : bestListCapacity - 1;
  for (int32_t i = 0; i < bestCount; ++i) {
    if (bestTexts[i] != nullptr && WideEqual(bestTexts[i], text)) {
      if (offered >= bestCosts[i]) return 0;
      drop = i;
      break;
    }
    if (bestCosts[i] <= offered) insertAt = i + 1;
  }

  if (insertAt < bestListCapacity) {
    bestCount = std::min(std::max(bestCount, drop + 1), bestListCapacity);
    std::free(bestTexts[drop]);
    for (int32_t i = drop; i > insertAt; --i) {
      bestTexts[i] = bestTexts[i - 1];
      bestCosts[i] = bestCosts[i - 1];
    }
    // Without memory the slot still holds its cost and so keeps the
    // ceiling down; the flush skips it.
    bestTexts[insertAt] = WideDuplicate(text);
    bestCosts[insertAt] = offered;
  }

  if (bestCount == bestListCapacity) ceiling = std::min<int32_t>(ceiling, bestCosts[bestListCapacity - 1]);
  ceiling = std::min(ceiling, bestCosts[0] + margin);
  return 0;
}

void Suggester::FlushBest(CheckOutput* output) {
  const int32_t limit = bestCosts[0] + margin;
  for (int32_t i = 0; i < bestListCapacity; ++i) {
    if (bestTexts[i] == nullptr) continue;
    // A full output does not stop the flush: a shorter text may still fit.
    if (bestCosts[i] <= limit) context.AppendSuggestion(bestTexts[i], topRating - bestCosts[i], output);
    std::free(bestTexts[i]);
    bestTexts[i] = nullptr;
  }
}
