// Commands 3 and 7: the suggestion or anagram search of every lexicon of
// the call, and the best of what they offer written into the output.
#include <cstdlib>

#include "engine/InterfaceRecords.h"
#include "engine/checking/CheckDriver.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/SuggestLimits.h"
#include "engine/suggestions/SuggestSearch.h"
#include "engine/suggestions/Suggester.h"
#include "engine/text/WideString.h"
#include "engine/userlists/EntryStore.h"
#include "engine/userlists/UserList.h"
#include "engine/userlists/WordStore.h"
#include "include/SpellerInterface.h"

namespace {

// Costs live in the best list as signed 8-bit values, and ratings are 255
// less the cost: no ceiling may lie above 127.
constexpr int32_t highestCeiling = 127;

int32_t HeldCeiling(int32_t ceiling) { return ceiling > highestCeiling ? highestCeiling : ceiling; }

}  // namespace

ResultCode Suggester::Command(CheckDriver& driver, uint32_t command, const CheckInput& input, CheckOutput& output,
                              bool lexiconsReadable) {
  CheckContext context = driver.NewContext();
  context.lexiconsReadable = lexiconsReadable;
  ReadLockGuard guard(driver.EngineLock());
  if (const ResultCode analysed = driver.AnalyseWord(context, context.word, input, output); analysed != ResultOk)
    return analysed;
  Suggester suggester(context);
  output.status = command == CommandSuggest ? suggester.Suggest(output) : suggester.SuggestAnagrams(output);
  // The end mark of the list.
  output.bufferUsed += 1;
  return ResultOk;
}

uint32_t Suggester::Suggest(CheckOutput& output) {
  bestCount = 0;
  // A range of blanks has no word to correct.
  if (context.word[0] == 0) return output.status;
  const size_t n = WideLength(context.word);
  const SuggestLimits limits = CurrentSuggestLimits();
  ceiling = HeldCeiling(limits.Ceiling(n));
  margin = limits.Margin(n);
  for (int32_t i = 0; i < context.callListCount; ++i) {
    continuations = 0;
    if (ceiling < 0) ceiling = HeldCeiling(std::abs(ceiling));
    Suggest(*context.callList[i], context.word, context.candidate, 0);
  }
  FlushBest(&output);
  return output.status;
}

uint32_t Suggester::SuggestAnagrams(CheckOutput& output) {
  bestCount = 0;
  if (context.word[0] == 0) return output.status;
  // The ceiling as for command 3; the margin stays the context's first cost.
  const size_t n = WideLength(context.word);
  ceiling = HeldCeiling(CurrentSuggestLimits().Ceiling(n));
  if (ceiling < 0) ceiling = HeldCeiling(std::abs(ceiling));
  for (int32_t i = 0; i < context.callListCount; ++i) FindAnagrams(*context.callList[i], context.word, context.candidate);
  FlushBest(&output);
  return output.status;
}

uint32_t Suggester::Suggest(Lexicon& lexicon, const char16_t* word, char16_t* candidate, int32_t startCost) {
  if (const MainLexicon* main = AsMainLexicon(lexicon)) return Suggest(*main, word, candidate, startCost);
  return Suggest(static_cast<const UserList&>(lexicon), word, candidate, startCost);
}

uint32_t Suggester::Suggest(const MainLexicon& lexicon, const char16_t* word, char16_t* candidate,
                            int32_t startCost) {
  SuggestSearch search(*this, lexicon.Rules(), lexicon.Trie(), lexicon.Flags());
  return search.RuleGuided(word, candidate, startCost);
}

uint32_t Suggester::Suggest(const UserList& list, const char16_t* word, char16_t* candidate, int32_t startCost) {
  if (list.GetKind() != ListKindWords || list.IsFileBacked() == 0 || list.GetSize() == 0) return ResultOk;
  FlagTable storeFlags;
  WordStore store(storeFlags, wordStoreCapacity);
  for (size_t i = 0; i < list.GetSize(); ++i) {
    const char16_t* entry = list.Entry(i);
    const auto key = static_cast<uint32_t>(EntryKeyLength(entry));
    if (key == 0) continue;
    if (store.StoreWord(entry, key) == 0) return ResultOutOfMemory;
    SuggestSearch search(*this, store, storeFlags);
    if (const uint32_t r = search.RuleGuided(word, candidate, startCost); r != 0) return r;
  }
  return ResultOk;
}

uint32_t Suggester::FindAnagrams(const Lexicon& lexicon, const char16_t* word, char16_t* candidate) {
  const MainLexicon* main = AsMainLexicon(lexicon);
  if (main == nullptr) return 0;
  // The search sorts the letters it is given.
  char16_t letters[wordBufferUnits];
  WideCopyTerminated(letters, word, wordBufferUnits);
  SuggestSearch search(*this, main->Trie(), main->Flags());
  search.Anagram(letters, candidate);
  return 0;
}
