/*
 * Compares a word with the session's previous word, ignoring case, and then stores it there under
 * the record's mutex; a test hook seeds that word directly.
 */
#include "engine/text/CarryOver.h"

#include "engine/text/CharClassTable.h"
#include "engine/text/WideString.h"

bool CarryOver::RepeatsPreviousWord(const char16_t* word) {
  std::lock_guard<std::mutex> guard(carryOverMutex);
  std::atomic_ref<char16_t> first(previousWord[0]);
  // Unit 0 is read atomically because ClearPreviousWord zeroes it without taking the mutex.
  bool equal = ToUpperCase(word[0]) == ToUpperCase(first.load(std::memory_order_relaxed));
  if (equal && word[0] != 0) {
    for (size_t i = 1;; ++i) {
      if (ToUpperCase(word[i]) != ToUpperCase(previousWord[i])) {
        equal = false;
        break;
      }
      if (word[i] == 0) break;
    }
  }
  // Unit 0 last, so an emptied word stays empty until the copy is whole.
  size_t i = 1;
  // An empty word writes only a zero at unit 1 and then zero at unit 0. Longer words are cut to
  // capacity - 1 units.
  if (word[0] != 0)
    for (; i + 1 < previousWordCapacity && word[i] != 0; ++i) previousWord[i] = word[i];
  previousWord[i] = 0;
  first.store(word[0], std::memory_order_relaxed);
  return equal;
}

void CarryOver::SetPreviousWordForTest(const char16_t* word) {
  WideCopyTerminated(previousWord, word, previousWordCapacity);
}
