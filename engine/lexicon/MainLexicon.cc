#include "engine/lexicon/MainLexicon.h"

#include "engine/checking/CheckContext.h"
#include "engine/checking/TrieSearch.h"
#include "engine/text/WideString.h"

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

uint32_t MainLexicon::Suggest(const char16_t* word, CheckContext& context, char16_t* candidate, int32_t startCost) {
  TrieSearch search(context, ruleGraph, wordTrie, flagTable);
  return search.RuleGuided(word, candidate, startCost);
}

uint32_t MainLexicon::FindAnagrams(const char16_t* word, CheckContext& context, char16_t* candidate) {
  // The search sorts the letters it is given.
  char16_t letters[wordBufferUnits];
  WideCopyTerminated(letters, word, wordBufferUnits);
  TrieSearch search(context, wordTrie, flagTable);
  search.Anagram(letters, candidate);
  return 0;
}
