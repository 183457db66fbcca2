// Verification beside the open spellers, every shape of data in one run.
// A word list is built three ways without affix rules (a plain Hunspell
// dictionary, which both Hunspell and Nuspell read, and our main lexicon
// from vorpel-lexc): wamerican-huge whole (its apostrophe forms such as
// "'s" and its accented words included) and its words of plain letters
// alone, each as lexicons of 10,000, 100,000 and all its words (the first
// words of one fixed shuffle). On each lexicon: the load time (the
// construction alone, never a teardown) and the heap a loaded dictionary
// holds, and two texts of its words, drawn uniformly
// and by Zipf's law, with known misspellings. Ours is called through
// SpellerCheck as a host calls it, a paragraph, a sentence or a word a
// call; the peers get every word through spell(). Then a word a call on 1,
// 2 and 4 threads, each thread on a session (a dictionary) of its own, and
// all on one shared session; Nuspell shares one dictionary too, since its
// spell() is const, while Hunspell's spell() writes its object's state and
// is never shared. Figures on a shared machine mean something only as
// ratios within the run: every figure is an engine's best round, the
// engines measured in turn, and beside ours over Nuspell's of the best
// rounds stands the median of the rounds' own ratios, which a machine
// whose speed changes from second to second moves less.
//
//   build/benchmarks/peer_benchmark [--list FILE] [--words N] [--rounds N] [--shape PARTS]
//                                   [--threads N,N...|none] [--session own|shared] [--thread-buffers heap|stack]
//                                   [--ours-only | --mode paragraph|sentence|word[-stack]] [--suggest N]
//
// It prints one table, a row a shape, and fails (exit 1) when the engines
// do not find the same number of unknown words in every shape. A text has
// 500,000 words (--words), the best of 3 rounds (--rounds). --shape picks
// the texts that have all its parts, from whole|plain, 10k|100k|all and
// uniform|zipf, joined by "-" ("whole-all-zipf", "plain", "10k-zipf").
// The threaded rows are measured on the texts of the whole list's full
// lexicon, or on every text that --shape picks; --threads gives their
// thread counts ("none": no threaded rows), --session one kind of them,
// --thread-buffers stack puts each call's text and buffers on its
// thread's stack (heap: where they lie, as by default).
// --ours-only runs our engine alone, and --mode one of its single-thread
// ways alone (with --threads none, nothing else), for a profiler. Each way
// runs twice: with the text where it lies and the host's buffers on its
// heap, and with each call's text copied to the host's stack beside its
// buffers ("stack buffers"), which the probes prove without the kernel.
// The line above the table names the processor, its caches and how a heap
// buffer is probed there.
// --suggest N times suggestions instead, on all the words of plain letters
// (see PeerSuggestions.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/GeneratedLexicon.h"
#include "benchmarks/MachineInfo.h"
#include "benchmarks/PeerEngines.h"
#include "benchmarks/PeerLexicon.h"
#include "benchmarks/PeerMeasure.h"
#include "benchmarks/PeerOptions.h"
#include "benchmarks/PeerSuggestions.h"
#include "benchmarks/PeerTable.h"
#include "benchmarks/PeerText.h"
#include "benchmarks/PlainWordList.h"

namespace {

struct Spreading {
  const char* key;
  Spread spread;
};
constexpr Spreading spreads[] = {{"uniform", Spread::Uniform}, {"zipf", Spread::Zipf}};

int Suggestions(const PeerOptions& options) {
  PeerLexicon lexicon("plain-all", "plain", ReadRankedWords(options.list, ListKind::Plain));
  if (!BuildPeerLexicon(lexicon, BenchmarkFolder())) return 2;
  return MeasureSuggestions(lexicon, ReadPlainWordList(options.list), options.suggest, options.oursOnly);
}

TableRow LoadRow(const std::string& shape, const std::string& unit, const PeerEngines& engines, bool peers,
                 double (*figure)(const LoadFigures&)) {
  TableRow row(shape, unit);
  row.ours = Cell::Figure(figure(engines.oursLoad));
  if (peers) {
    row.nuspell = Cell::Figure(figure(engines.nuspellLoad));
    row.hunspell = Cell::Figure(figure(engines.hunspellLoad));
  }
  return row;
}

int Run(const PeerOptions& options) {
  PeerTable table;
  bool failed = false;
  const bool peers = !options.oursOnly;
  for (const ListKind kind : {ListKind::Whole, ListKind::Plain}) {
    const char* listKey = kind == ListKind::Whole ? "whole" : "plain";
    if (!options.Selects({listKey, "10k", "100k", "all", "uniform", "zipf"})) continue;
    const std::vector<std::string> ranked = ReadRankedWords(options.list, kind);
    if (ranked.size() < 1000) {
      std::fprintf(stderr, "peer_benchmark: %s has too few words (%zu)\n", options.list.c_str(), ranked.size());
      return 2;
    }
    for (const LexiconSize& size : LexiconSizes(ranked.size())) {
      std::vector<const Spreading*> chosen;
      bool threaded = false;
      for (const Spreading& s : spreads) {
        if (!options.Selects({listKey, size.key, s.key})) continue;
        chosen.push_back(&s);
        threaded = threaded || options.Threads({listKey, size.key, s.key});
      }
      if (chosen.empty()) continue;
      PeerLexicon lexicon = FirstWords(listKey, size, ranked);
      std::fprintf(stderr, "peer_benchmark: %s\n", lexicon.label.c_str());
      if (!BuildPeerLexicon(lexicon, BenchmarkFolder())) {
        std::fprintf(stderr, "peer_benchmark: vorpel-lexc fails on %s\n", lexicon.key.c_str());
        return 2;
      }
      PeerEngines engines;
      if (!engines.Load(lexicon, threaded ? options.MostThreads() : 1, peers, options.rounds)) {
        std::fprintf(stderr, "peer_benchmark: our lexicon %s does not open\n", lexicon.key.c_str());
        return 2;
      }
      table.Add(LoadRow(lexicon.label + ": load", "ms", engines, peers, [](const LoadFigures& f) { return f.seconds * 1e3; }));
      table.Add(LoadRow(lexicon.label + ": heap after load", "MB", engines, peers,
                        [](const LoadFigures& f) { return static_cast<double>(f.bytes) / 1e6; }));
      for (const Spreading* s : chosen) {
        const Text text = MakeText(lexicon.words, options.words, s->spread);
        const std::string shape = lexicon.label + ", " + s->key;
        std::fprintf(stderr, "peer_benchmark: %s, %zu words (%zu misspelt)\n", shape.c_str(), text.tokens.size(),
                     text.misspelt);
        std::vector<TableRow> rows;
        if (!MeasureText(engines, text, shape, options, options.Threads({listKey, size.key, s->key}), rows)) {
          std::fprintf(stderr, "peer_benchmark: a call of ours fails on %s\n", shape.c_str());
          return 2;
        }
        bool agree = true;
        for (TableRow& row : rows) {
          agree = agree && row.Agrees();
          table.Add(std::move(row));
        }
        if (!agree) {
          std::fprintf(stderr, "peer_benchmark: the engines disagree on %s, first on:\n", shape.c_str());
          ShowDisagreements(engines, text, 20);
          failed = true;
        }
      }
    }
  }
  std::printf("\n%s\nours through SpellerCheck; the peers through spell(), a word a call; %zu words a text, "
              "the best of %d rounds\n\n",
              MachineLine().c_str(), options.words, options.rounds);
  table.Print(stdout);
  if (failed) {
    std::fprintf(stderr, "\npeer_benchmark: the engines disagree on the number of unknown words\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  PeerOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  return options.suggest > 0 ? Suggestions(options) : Run(options);
}
