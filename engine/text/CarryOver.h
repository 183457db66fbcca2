// What the checks of one session carry from each call to the next: the
// sentence state that the separator skip sets at a sentence's end, and the
// previous word of the repeated-word test. Concurrent checks of the session
// share it. The sentence state and unit 0 of the previous word change by
// single atomic stores, which no order between the checks needs to be more
// than relaxed; the copy into the previous word and the comparison with it
// run under the record's mutex.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/text/Tokeniser.h"

constexpr size_t previousWordCapacity = wordBufferUnits;

static_assert(std::atomic_ref<char16_t>::is_always_lock_free);
static_assert(std::atomic_ref<char16_t>::required_alignment <= alignof(char16_t));

class CarryOver {
 public:
  CarryOver() = default;
  CarryOver(const CarryOver&) = delete;
  CarryOver& operator=(const CarryOver&) = delete;

  int16_t SentenceState() const { return sentenceState.load(std::memory_order_relaxed); }
  // Stores only a change: checks of a shared session would otherwise move
  // the line between their cores on every word.
  void SetSentenceState(int16_t state) {
    if (sentenceState.load(std::memory_order_relaxed) != state) sentenceState.store(state, std::memory_order_relaxed);
  }

  const char16_t* PreviousWord() const { return previousWord; }
  void ClearPreviousWord() {
    std::atomic_ref<char16_t> first(previousWord[0]);
    if (first.load(std::memory_order_relaxed) != 0) first.store(0, std::memory_order_relaxed);
  }
  // The repeated-word test: compares the word with the previous word, then
  // keeps the word there. True when they are equal ignoring case.
  bool RepeatsPreviousWord(const char16_t* word);
  // Gives the separator skip a previous word to empty or keep.
  void SetPreviousWordForTest(const char16_t* word);

 private:
  std::atomic<int16_t> sentenceState{0};
  char16_t previousWord[previousWordCapacity] = {};
  std::mutex carryOverMutex;
};
