/*
 * Measures one text's rows of the table: our single-thread ways, a paragraph, a sentence or a word
 * a call, in place or with stack buffers, and a word a call on several threads with own or shared
 * sessions, beside the peers. MeasureText plans the rows and appends them. It then wraps each
 * figure as a Measured entry pointing at its cell, and BestRoundsInTurn runs the entries in turn.
 * The best times become words a second, and each row that has a Nuspell figure gets the median
 * ratio of ours over Nuspell's across the rounds.
 */
#include "benchmarks/PeerMeasure.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "benchmarks/BestRound.h"
#include "benchmarks/PeerThreads.h"

namespace {

// run returns the unknown words, or -1 when a call fails. best starts far above any round's
// seconds and becomes the divisor of the word count.
struct Measured {
  Cell* cell;
  std::function<long()> run;
  double best = 1e300;
  std::vector<double> rounds = {};
};


struct Way {
  const char* key;
  const char* name;
  // Points at the Text member that splits the text into ranges, one range a call.
  const std::vector<Text::Range> Text::*ranges;
  bool onStack;
};

// Each way also from a host whose text and buffers lie on its stack, where
// no probe asks the kernel: on a processor without transactions the
// difference is what the probes' system calls cost.
constexpr Way ways[] = {{"paragraph", "a paragraph a call", &Text::paragraphs, false},
                        {"sentence", "a sentence a call", &Text::sentences, false},
                        {"word", "a word a call", &Text::words, false},
                        {"paragraph-stack", "a paragraph a call, stack buffers", &Text::paragraphs, true},
                        {"sentence-stack", "a sentence a call, stack buffers", &Text::sentences, true},
                        {"word-stack", "a word a call, stack buffers", &Text::words, true}};

// What a row measures: one of our ways on one thread, or a word a call on
// threads.
struct Plan {
  const Way* way;
  size_t threads;
  bool shared;
};

std::string Name(const Plan& plan, bool threadsOnStack) {
  if (plan.way != nullptr) return plan.way->name;
  const std::string way = threadsOnStack ? "a word a call, stack buffers, " : "a word a call, ";
  if (plan.threads == 1) return way + "1 thread";
  return way + std::to_string(plan.threads) + " threads, " + (plan.shared ? "one shared" : "one each");
}

}  // namespace

bool MeasureText(PeerEngines& engines, const Text& text, const std::string& shape, const PeerOptions& options,
                 bool threaded, std::vector<TableRow>& rows) {
  std::vector<Plan> plans;
  for (const Way& way : ways)
    if (options.mode.empty() || options.mode == way.key) plans.push_back({&way, 1, false});
  for (const size_t threads : threaded ? options.threads : std::vector<size_t>{}) {
    // On one thread, sharing a session is the same as owning one, so a single-thread plan gets
    // only the own-session row.
    if (options.MeasuresSession("own") || threads == 1) plans.push_back({nullptr, threads, false});
    if (options.MeasuresSession("shared") && threads > 1) plans.push_back({nullptr, threads, true});
  }
  const size_t first = rows.size();
  // Every row is appended before any pointer into rows is taken, since a later growth of the
  // vector would move them.
  for (const Plan& plan : plans) rows.emplace_back(shape + ": " + Name(plan, options.threadsOnStack), "words/s");

  // Pointers into rows from here on, which no longer grows. The peers'
  // spell() a word a call is measured once for all of our ways.
  const bool peers = !options.oursOnly;
  const size_t wordCount = text.tokens.size();
  std::vector<std::unique_ptr<HostCaller>> sharedCallers;
  // One caller for each loaded session, all made from the first session: in the shared rows,
  // thread t uses caller t of that one session.
  for (size_t i = 0; i < engines.ours.size(); ++i) sharedCallers.push_back(engines.ours.front()->NewCaller());
  const auto ours = [&](size_t threads, bool shared) {
    return [&, threads, shared] {
      return CountInThreads(threads, wordCount, [&](size_t t, size_t begin, size_t end) {
        HostCaller& caller = shared ? *sharedCallers[t] : engines.ours[t]->Caller();
        return OursUnknown(caller, text, text.words, begin, end, options.threadsOnStack);
      });
    };
  };
  const auto peer = [&](auto& copies, size_t threads, bool shared) {
    // The engine vector is captured by address, so one lambda serves both peer types. Thread t
    // takes copy t, or copy 0 when the dictionary is shared.
    return [&, all = &copies, threads, shared] {
      return CountInThreads(threads, wordCount, [&](size_t t, size_t begin, size_t end) {
        return PeerUnknown(*(*all)[shared ? 0 : t], text.tokens, begin, end);
      });
    };
  };
  std::vector<Measured> measured;
  Cell nuspellWord, hunspellWord;
  bool anyWay = false;
  // Where each row's own figure and Nuspell's are measured; the ways share
  // one Nuspell figure, measured last.
  constexpr size_t none = SIZE_MAX;
  std::vector<size_t> oursAt(plans.size(), none), nuspellAt(plans.size(), none);
  for (size_t i = 0; i < plans.size(); ++i) {
    const Plan& plan = plans[i];
    TableRow& row = rows[first + i];
    oursAt[i] = measured.size();
    if (plan.way != nullptr) {
      anyWay = true;
      measured.push_back({&row.ours, [&, ranges = plan.way->ranges, onStack = plan.way->onStack] {
                            return OursUnknown(engines.ours.front()->Caller(), text, text.*ranges, 0,
                                               (text.*ranges).size(), onStack);
                          }});
      continue;
    }
    measured.push_back({&row.ours, ours(plan.threads, plan.shared)});
    if (!peers) continue;
    nuspellAt[i] = measured.size();
    measured.push_back({&row.nuspell, peer(engines.nuspell, plan.threads, plan.shared)});
    if (plan.shared) {
      // Hunspell is never measured on a shared object, since its spell() writes its object's
      // state.
      row.hunspell.note = "not shared";
    } else {
      measured.push_back({&row.hunspell, peer(engines.hunspell, plan.threads, false)});
    }
  }
  // All single-thread ways compare with one Nuspell and one Hunspell figure, a word a call on this
  // thread, measured once after every plan. For the round ratio, nuspellAt points these ways at
  // that one figure.
  if (peers && anyWay) {
    // Called on this thread, as our ways are.
    for (size_t i = 0; i < plans.size(); ++i)
      if (plans[i].way != nullptr) nuspellAt[i] = measured.size();
    measured.push_back({&nuspellWord, [&] { return PeerUnknown(*engines.nuspell.front(), text.tokens, 0, wordCount); }});
    measured.push_back(
        {&hunspellWord, [&] { return PeerUnknown(*engines.hunspell.front(), text.tokens, 0, wordCount); }});
  }

  // The callback stores each run's unknown count in its cell. A negative count, from a failed call
  // of ours, makes ran false.
  const bool ran = BestRoundsInTurn(options.rounds, measured, [](Measured& m, long unknown) {
    m.cell->unknown = unknown;
    return unknown >= 0;
  });
  for (Measured& m : measured) {
    m.cell->measured = true;
    // Words a second from the best round: 500,000 words with a best of 0.25 s give 2,000,000.
    m.cell->value = static_cast<double>(wordCount) / m.best;
  }
  for (size_t i = 0; i < plans.size() && peers; ++i) {
    if (nuspellAt[i] != none) rows[first + i].roundRatio = MedianRoundRatio(measured[oursAt[i]].rounds, measured[nuspellAt[i]].rounds);
    if (plans[i].way == nullptr) continue;
    // Way rows copy the shared peer cells after the loop above has set their figures.
    rows[first + i].nuspell = nuspellWord;
    rows[first + i].hunspell = hunspellWord;
  }
  return ran;
}
