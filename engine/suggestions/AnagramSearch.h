// The anagram walk: every word of the trie made of exactly the word's
// letters, each used once, handed to the suggester at cost 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/suggestions/SuggestSearch.h"

struct AnagramSearch : SuggestSearch {
  AnagramSearch(CandidateSink& suggester, const WordTrie& trie, const FlagTable& flagTable)
      : SuggestSearch(suggester, trie, flagTable) {}

  // Every word of exactly the word's letters, each once; sorts the word.
  void Anagram(char16_t* word, char16_t* output);

 private:
  void AnagramStep(uint32_t list, char16_t* letters, size_t free);
};
