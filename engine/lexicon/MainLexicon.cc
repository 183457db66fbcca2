#include "engine/lexicon/MainLexicon.h"

MainLexicon::MainLexicon() : wordTrie(flagTable) {}

// The members free the rule graph, the node pool and a stream left open;
// the Lexicon part frees the flag table.
MainLexicon::~MainLexicon() = default;
