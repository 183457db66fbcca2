// A suggester's best list as the tests compare it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/suggestions/Suggester.h"

using SlotList = std::vector<std::pair<std::u16string, int>>;

// The best list as (text, cost) pairs in slot order.
inline SlotList Slots(const Suggester& suggester) {
  SlotList slots;
  for (int32_t i = 0; i < suggester.bestCount; ++i)
    slots.emplace_back(suggester.bestTexts[i] != nullptr ? suggester.bestTexts[i] : u"", suggester.bestCosts[i]);
  return slots;
}
