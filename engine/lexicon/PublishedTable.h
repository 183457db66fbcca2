// A small process-wide table of 32-bit values that one thread rewrites
// whole while others read it: a reader always gets a copy that some
// Publish left in full, never a mix of two. A sequence lock: reading takes
// no lock and writes nothing, so the searches can copy the table once per
// call; a reader that overlaps a publication simply reads again.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>

template <size_t N>
class PublishedTable {
 public:
  using Values = std::array<int32_t, N>;

  // Constant initialisation: the initial values are there before any code runs.
  constexpr explicit PublishedTable(const Values& initial) : PublishedTable(initial, std::make_index_sequence<N>{}) {}
  PublishedTable(const PublishedTable&) = delete;
  PublishedTable& operator=(const PublishedTable&) = delete;

  Values Read() const {
    Values copy;
    for (;;) {
      const uint32_t before = sequence.load(std::memory_order_acquire);
      if ((before & 1) == 0) {
        // Acquire loads keep the second look at the sequence behind them,
        // and a value of a publication in progress makes that look see it.
        for (size_t i = 0; i < N; ++i) copy[i] = slots[i].load(std::memory_order_acquire);
        if (sequence.load(std::memory_order_relaxed) == before) return copy;
      }
      std::this_thread::yield();
    }
  }

  // Publications by several threads are serialised; an odd sequence number
  // marks one in progress.
  void Publish(const Values& values) {
    uint32_t current = sequence.load(std::memory_order_relaxed);
    for (;;) {
      if ((current & 1) == 0 &&
          sequence.compare_exchange_weak(current, current + 1, std::memory_order_acquire,
                                         std::memory_order_relaxed))
        break;
      std::this_thread::yield();
      current = sequence.load(std::memory_order_relaxed);
    }
    for (size_t i = 0; i < N; ++i) slots[i].store(values[i], std::memory_order_release);
    sequence.store(current + 2, std::memory_order_release);
  }

 private:
  template <size_t... I>
  constexpr PublishedTable(const Values& initial, std::index_sequence<I...>) : slots{{initial[I]...}} {}

  std::atomic<uint32_t> sequence{0};
  std::array<std::atomic<int32_t>, N> slots;
};
