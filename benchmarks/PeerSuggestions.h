// Suggestions beside the peers: words of the lexicon (of five letters or
// more, all small) each with one edit (a letter changed, added, dropped, or
// two swapped) that makes it unknown, corrected by each engine, a call a
// word; the median, the 90th percentile and the worst time of a call, and
// how often the intended word comes first or among the first eight.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "benchmarks/PeerLexicon.h"

// The misspelt words are drawn from sample, the words of the lexicon.
int MeasureSuggestions(const PeerLexicon& lexicon, const std::vector<std::string>& sample, size_t count,
                       bool oursOnly);
