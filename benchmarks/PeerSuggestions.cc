/*
 * Times spelling suggestions of our speller and, unless only ours is asked for, of Hunspell and
 * Nuspell over the same misspellings, and prints each engine's figures. MeasureSuggestions builds
 * the misspellings once, opens our session on the lexicon, and hands each engine's call to
 * TimeSuggestions, which records one time a word and counts hits into SuggestFigures. Report then
 * sorts the times and prints them. Ours is called with the UTF-16 fields of each Misspelling, the
 * peers with the UTF-8 ones.
 */
#include "benchmarks/PeerSuggestions.h"

#include <hunspell.hxx>
#include <nuspell/dictionary.hxx>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/BestRound.h"
#include "benchmarks/HostSession.h"
#include "benchmarks/PeerText.h"

namespace {

// One engine's times in microseconds, one a word, and how many words had the intended one first or
// within the first eight.
struct SuggestFigures {
  std::string name;
  std::vector<double> micros;
  size_t first = 0, inEight = 0;
};

void Report(SuggestFigures& f, size_t count) {
  // Sorted in place: the closing ratio in MeasureSuggestions reads these vectors by index after
  // Report.
  std::sort(f.micros.begin(), f.micros.end());
  // Quantiles are taken by index, rounding down: with 10 times, 0.9 gives 0.9 * 9 = 8.1, index 8,
  // the ninth smallest.
  const auto at = [&](double q) { return f.micros[static_cast<size_t>(q * static_cast<double>(f.micros.size() - 1))]; };
  std::printf("%-10s median %9.1f us  90%% %9.1f us  worst %9.1f us  first %5.1f%%  in eight %5.1f%%  (%zu words)\n",
              f.name.c_str(), at(0.5), at(0.9), f.micros.back(), 100.0 * static_cast<double>(f.first) / static_cast<double>(count),
              100.0 * static_cast<double>(f.inEight) / static_cast<double>(count), count);
}

// Only the call is timed; its words are compared afterwards.
template <class Word, class Suggest>
void TimeSuggestions(SuggestFigures& figures, const std::vector<Misspelling>& words, Word Misspelling::*wrong,
                     Word Misspelling::*right, Suggest suggest) {
  for (const Misspelling& m : words) {
    const auto start = Clock::now();
    const std::vector<Word> found = suggest(m.*wrong);
    figures.micros.push_back(Seconds(Clock::now() - start) * 1e6);
    const auto it = std::find(found.begin(), found.end(), m.*right);
    // A first hit also counts within eight below; the empty test is needed because on an empty
    // list find returns end, which equals begin.
    if (it == found.begin() && !found.empty()) ++figures.first;
    // An offset below 8 covers indices 0 to 7.
    if (it != found.end() && it - found.begin() < 8) ++figures.inEight;
  }
}

}  // namespace

int MeasureSuggestions(const PeerLexicon& lexicon, const std::vector<std::string>& sample, size_t count,
                       bool oursOnly) {
  const std::vector<Misspelling> words = MakeMisspellings(sample, count);
  HostSession speller(lexicon.ours);
  // 2 when our session cannot open the lexicon; then no engine is timed.
  if (!speller.opened) return 2;
  SuggestFigures ours{"ours", {}}, hunspell{"Hunspell", {}}, nuspell{"Nuspell", {}};
  TimeSuggestions(ours, words, &Misspelling::wrongUnits, &Misspelling::rightUnits,
                  [&](const std::u16string& w) { return speller.Suggest(w); });
  std::printf("%zu misspellings, one edit each\n\n", words.size());
  Report(ours, words.size());
  // Only ours is timed and printed; the peers' dictionaries are never loaded.
  if (oursOnly) return 0;
  // The peers load from lexicon.aff and lexicon.dic after ours is done, outside any timed span.
  Hunspell hunspellLoaded(lexicon.aff.c_str(), lexicon.dic.c_str());
  nuspell::Dictionary nuspellLoaded;
  nuspellLoaded.load_aff_dic(lexicon.aff);
  TimeSuggestions(hunspell, words, &Misspelling::wrong, &Misspelling::right,
                  [&](const std::string& w) { return hunspellLoaded.suggest(w); });
  TimeSuggestions(nuspell, words, &Misspelling::wrong, &Misspelling::right, [&](const std::string& w) {
    std::vector<std::string> out;
    nuspellLoaded.suggest(w, out);
    return out;
  });
  Report(hunspell, words.size());
  Report(nuspell, words.size());
  // Each median is index size / 2 of the sorted times, e.g. index 50 of 100; a ratio above 1 means
  // ours took less time.
  std::printf("\nours x%.1f faster than Hunspell's median, x%.1f than Nuspell's\n",
              hunspell.micros[hunspell.micros.size() / 2] / ours.micros[ours.micros.size() / 2],
              nuspell.micros[nuspell.micros.size() / 2] / ours.micros[ours.micros.size() / 2]);
  return 0;
}
