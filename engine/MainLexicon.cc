#include "engine/MainLexicon.h"

MainLexicon::MainLexicon() : wordTrie(flagTable) {}

// The members free the rule graph, the node pool and a stream left open;
// the Lexicon part frees the flag table.
MainLexicon::~MainLexicon() = default;

// The match walk comes with the check driver; until then nothing is found.
uint32_t MainLexicon::Verify(const char16_t* /*word*/, CheckContext& /*context*/) { return 0; }
