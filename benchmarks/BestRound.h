// Timing on a shared machine, which only ever slows a run: each figure is
// the best of a few rounds.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best time of make() alone: what it made is destroyed once the clock
// has stopped, so that no load is charged with a teardown.
template <class Make>
double BestConstructionSeconds(int rounds, Make make) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    const auto made = make();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

// Every item (with a run() that gives a count, and a best time) is measured
// once a round, in turn, and keeps its best round: a burst of load on the
// machine then slows one round of each, not every round of one. An item
// with a vector of rounds also keeps every round's time there. keep(item,
// count) takes each run's count; false ends the measuring, and the answer.
template <class Item, class Keep>
bool BestRoundsInTurn(int rounds, std::vector<Item>& items, Keep keep) {
  for (int round = 0; round < rounds; ++round) {
    for (Item& item : items) {
      const auto start = Clock::now();
      const long count = item.run();
      const double seconds = Seconds(Clock::now() - start);
      item.best = std::min(item.best, seconds);
      if constexpr (requires { item.rounds.push_back(seconds); }) item.rounds.push_back(seconds);
      if (!keep(item, count)) return false;
    }
  }
  return true;
}

// The median over the rounds of a round's time of the peer over ours, or 0
// when there is none: each round's two figures are taken moments apart, so
// that a machine whose speed changes from one second to the next (a busy
// neighbour on a shared host) slows both alike.
inline double MedianRoundRatio(const std::vector<double>& ours, const std::vector<double>& peer) {
  std::vector<double> ratios;
  for (size_t r = 0; r < ours.size() && r < peer.size(); ++r)
    if (ours[r] > 0) ratios.push_back(peer[r] / ours[r]);
  if (ratios.empty()) return 0;
  std::sort(ratios.begin(), ratios.end());
  const size_t n = ratios.size();
  return n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}
