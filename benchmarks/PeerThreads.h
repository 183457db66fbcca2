// A count over a text split among threads: each thread takes its share of
// the items, one after the other, and the counts add up.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// count(thread, begin, end) for each share; -1 when any share gives -1.
inline long CountInThreads(size_t threads, size_t items,
                           const std::function<long(size_t thread, size_t begin, size_t end)>& count) {
  std::vector<long> counts(threads, 0);
  std::vector<std::thread> running;
  running.reserve(threads);
  for (size_t t = 0; t < threads; ++t)
    running.emplace_back([&, t] { counts[t] = count(t, items * t / threads, items * (t + 1) / threads); });
  long total = 0;
  for (size_t t = 0; t < threads; ++t) {
    running[t].join();
    if (counts[t] < 0 || total < 0) {
      total = -1;
    } else {
      total += counts[t];
    }
  }
  return total;
}
