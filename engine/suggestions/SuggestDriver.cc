// Commands 3 and 7: the suggestion or anagram search of every lexicon of
// the call, and the best of what they offer written into the output.
#include <cstdlib>

#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"
#include "engine/checking/CheckContext.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/SuggestLimits.h"
#include "engine/text/WideString.h"

namespace {

// Costs live in the best list as signed 8-bit values, and ratings are 255
// less the cost: no ceiling may lie above 127.
constexpr int32_t highestCeiling = 127;

int32_t HeldCeiling(int32_t ceiling) { return ceiling > highestCeiling ? highestCeiling : ceiling; }

}  // namespace

uint32_t SpellEngine::Suggest(CheckContext& context, CheckOutput& output) {
  context.bestCount = 0;
  // A range of blanks has no word to correct.
  if (context.word[0] == 0) return output.status;
  const size_t n = WideLength(context.word);
  const SuggestLimits limits = CurrentSuggestLimits();
  context.ceiling = HeldCeiling(limits.Ceiling(n));
  context.margin = limits.Margin(n);
  for (int32_t i = 0; i < context.callListCount; ++i) {
    context.continuations = 0;
    if (context.ceiling < 0) context.ceiling = HeldCeiling(std::abs(context.ceiling));
    context.callList[i]->Suggest(context.word, context, context.candidate, 0);
  }
  context.FlushBest(&output);
  return output.status;
}

uint32_t SpellEngine::SuggestAnagrams(CheckContext& context, CheckOutput& output) {
  context.bestCount = 0;
  if (context.word[0] == 0) return output.status;
  // The ceiling as for command 3; the margin stays the context's first cost.
  const size_t n = WideLength(context.word);
  context.ceiling = HeldCeiling(CurrentSuggestLimits().Ceiling(n));
  if (context.ceiling < 0) context.ceiling = HeldCeiling(std::abs(context.ceiling));
  for (int32_t i = 0; i < context.callListCount; ++i)
    context.callList[i]->FindAnagrams(context.word, context, context.candidate);
  context.FlushBest(&output);
  return output.status;
}
