#include "engine/MainLexicon.h"

#include "engine/CheckContext.h"
#include "engine/TrieSearch.h"

MainLexicon::MainLexicon() : wordTrie(flagTable) {}

// The members free the rule graph, the node pool and a stream left open;
// the Lexicon part frees the flag table.
MainLexicon::~MainLexicon() = default;

uint32_t MainLexicon::Verify(const char16_t* word, CheckContext& context) {
  TrieSearch search(context, wordTrie, flagTable);
  return search.MatchWord(word);
}

uint32_t MainLexicon::LookupStoredForm(const char16_t* word, CheckContext& context, char16_t* output) {
  TrieSearch search(context, wordTrie, flagTable);
  // A compound's later parts are nested lookups into the same buffer and
  // keep the end that the outermost lookup set.
  if (context.formEnd != nullptr) return search.LookupForm(word, output);
  context.formEnd = output + storedFormUnits;
  const uint32_t r = search.LookupForm(word, output);
  context.formEnd = nullptr;
  return r;
}
