/*
 * Loads the three engines on one lexicon and counts the unknown words they find. Load times each
 * engine's construction over the rounds, then builds the copies that threads need, measuring the
 * heap of the first copy alone. Every copy of ours must open before the peers are loaded.
 * OursUnknown drives one of our callers over ranges of a text, and ShowDisagreements prints the
 * words on which the engines' first copies give different answers.
 */
#include "benchmarks/PeerEngines.h"

#include <malloc.h>

#include <cstdio>

#include "benchmarks/BestRound.h"

namespace {

// Bytes that the allocator has handed out and not had back.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  // uordblks counts allocated bytes in the arenas and hblkhd the bytes in mmapped blocks, so large
  // allocations are counted as well as small ones.
  return info.uordblks + info.hblkhd;
}

template <class Engine, class Make>
LoadFigures LoadCopies(std::vector<std::unique_ptr<Engine>>& copies, size_t count, int rounds, Make make) {
  LoadFigures figures;
  figures.seconds = BestConstructionSeconds(rounds, make);
  const size_t before = HeapInUse();
  // Only this first kept copy is measured; the remaining copies up to count are built without
  // measuring.
  copies.push_back(make());
  figures.bytes = HeapInUse() - before;
  while (copies.size() < count) copies.push_back(make());
  return figures;
}

}  // namespace

bool PeerEngines::Load(const PeerLexicon& lexicon, size_t copies, bool withPeers, int rounds) {
  oursLoad = LoadCopies(ours, copies, rounds, [&] { return std::make_unique<HostSession>(lexicon.ours); });
  for (const auto& session : ours)
    if (!session->opened) return false;
  if (!withPeers) return true;
  hunspellLoad = LoadCopies(hunspell, copies, rounds,
                            [&] { return std::make_unique<Hunspell>(lexicon.aff.c_str(), lexicon.dic.c_str()); });
  nuspellLoad = LoadCopies(nuspell, copies, rounds, [&] {
    auto loaded = std::make_unique<nuspell::Dictionary>();
    loaded->load_aff_dic(lexicon.aff);
    return loaded;
  });
  return true;
}

long OursUnknown(HostCaller& caller, const Text& text, const std::vector<Text::Range>& ranges, size_t begin,
                 size_t end, bool onStack) {
  long unknown = 0;
  for (size_t i = begin; i < end; ++i) {
    const Text::Range& range = ranges[i];
    const char16_t* const units = text.units.data() + range.start;
    const long found = onStack ? caller.CheckTextOnStack(units, range.length, i == begin)
                               : caller.CheckRange(units, range.length, 0, range.length, i == begin);
    // A negative count from either kind of call ends the whole range with -1 instead of being
    // added to the total.
    if (found < 0) return -1;
    unknown += found;
  }
  return unknown;
}

void ShowDisagreements(PeerEngines& engines, const Text& text, int most) {
  // It needs a copy of every engine, so a run of ours alone prints nothing.
  if (engines.ours.empty() || engines.hunspell.empty() || engines.nuspell.empty()) return;
  HostSession& ours = *engines.ours.front();
  for (size_t i = 0; i < text.tokens.size() && most > 0; ++i) {
    const Text::Range& w = text.words[i];
    const bool our = ours.CheckRange(text.units.data() + w.start, w.length, 0, w.length, true) == 0;
    const bool hunspell = engines.hunspell.front()->spell(text.tokens[i]);
    const bool nuspell = engines.nuspell.front()->spell(text.tokens[i]);
    if (our == hunspell && our == nuspell) continue;
    const auto says = [](bool known) { return known ? "knows" : "does not"; };
    std::fprintf(stderr, "  %-24s ours %-8s  Nuspell %-8s  Hunspell %s\n", text.tokens[i].c_str(), says(our),
                 says(nuspell), says(hunspell));
    --most;
  }
}
