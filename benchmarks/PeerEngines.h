// The three engines on one lexicon, each loaded once for every thread that
// may call it: ours as sessions through the exports, Hunspell and Nuspell as
// their dictionary objects. Nuspell's spell() is const and one dictionary
// serves threads together; Hunspell's spell() writes state of its object as
// it goes, so each of its threads needs an object of its own.
#pragma once

#include <hunspell.hxx>
#include <nuspell/dictionary.hxx>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/HostSession.h"
#include "benchmarks/PeerLexicon.h"
#include "benchmarks/PeerText.h"

struct LoadFigures {
  double seconds = 0;  // the best of the rounds
  size_t bytes = 0;    // what one loaded copy holds on the heap
};

class PeerEngines {
 public:
  // False when our lexicon does not open.
  bool Load(const PeerLexicon& lexicon, size_t copies, bool withPeers, int rounds);

  std::vector<std::unique_ptr<HostSession>> ours;
  std::vector<std::unique_ptr<Hunspell>> hunspell;
  std::vector<std::unique_ptr<nuspell::Dictionary>> nuspell;
  LoadFigures oursLoad, hunspellLoad, nuspellLoad;
};

// The unknown words among the ranges [begin, end), each range the whole
// text of its call, passed in place or (onStack) copied to the caller's
// stack with its buffers; -1 when a call fails.
long OursUnknown(HostCaller& caller, const Text& text, const std::vector<Text::Range>& ranges, size_t begin,
                 size_t end, bool onStack = false);

// The same through spell(), a word a call.
template <class Peer>
long PeerUnknown(Peer& peer, const std::vector<std::string>& tokens, size_t begin, size_t end) {
  long unknown = 0;
  for (size_t i = begin; i < end; ++i)
    if (!peer.spell(tokens[i])) ++unknown;
  return unknown;
}

// The first words of the text on which the engines differ, for the report
// of a run that fails.
void ShowDisagreements(PeerEngines& engines, const Text& text, int most);
