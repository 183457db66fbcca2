// The rows of one text on one lexicon: ours a paragraph, a sentence and a
// word a call, the peers through spell() a word a call, and then a word a
// call on threads, each on its own session or dictionary and all on one.
// Every engine is measured once a round, in turn, and keeps its best round.
#pragma once

#include <string>
#include <vector>

#include "benchmarks/PeerEngines.h"
#include "benchmarks/PeerOptions.h"
#include "benchmarks/PeerTable.h"
#include "benchmarks/PeerText.h"

// False when a call of ours fails. The threaded rows only when threaded.
bool MeasureText(PeerEngines& engines, const Text& text, const std::string& shape, const PeerOptions& options,
                 bool threaded, std::vector<TableRow>& rows);
