// The letters are sorted, so each distinct letter is tried once per node,
// and a node is compared only up to the first greater free letter. A
// hyphen of the lexicon is passed over at no cost and never written, so no
// anagram has one.
#include "engine/suggestions/AnagramSearch.h"

#include <algorithm>

namespace {

// Marks a letter in use; the tokeniser never puts it into a word.
constexpr char16_t usedLetter = u'*';

}  // namespace

void AnagramSearch::Anagram(char16_t* word, char16_t* start) {
  if (trie->IsEmpty()) return;
  size_t n = 0;
  while (word[n] != 0) ++n;
  std::sort(word, word + n, [](char16_t a, char16_t b) { return static_cast<uint16_t>(a) < static_cast<uint16_t>(b); });
  output = start;
  candidateEnd = context->CandidateEnd();
  input = word + n;  // nothing of the word is left to match at a word end
  AnagramStep(Node(root).firstChild, word, n);
}

void AnagramSearch::AnagramStep(uint32_t list, char16_t* letters, size_t free) {
  if (list == noNode || --suggester->stepsLeft < 0) return;
  if (free == 0 && Node(list).IsTerminal()) {
    *output = 0;
    suggester->TakeCandidate(*this, *flagTable, Node(list), input, 0);
    return;
  }
  if (!Fits(1)) return;
  for (uint32_t node = list; node != noNode; node = Node(node).nextSibling) {
    const TrieNode& here = Node(node);
    const auto code = static_cast<char16_t>(here.code);
    if (code == 0) continue;
    *output = code;
    if (code == u'-') {
      AnagramStep(here.firstChild, letters, free);
      continue;
    }
    for (char16_t* letter = letters; *letter != 0; ++letter) {
      if (*letter == usedLetter) continue;
      if (static_cast<uint16_t>(*letter) > static_cast<uint16_t>(code)) break;
      if (*letter != code) continue;
      *letter = usedLetter;
      ++output;
      AnagramStep(here.firstChild, letters, free - 1);
      --output;
      *letter = code;
      break;
    }
  }
}
