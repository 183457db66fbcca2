// The node stream of a word trie: a pre-order listing of sibling lists,
// children in ascending code order (so a word's terminal node comes first
// in its list), each list ended by NodeListEnd or cut short by a NodeLink
// to an identical tail of a list written earlier.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/LexiconInputError.h"

// A word in stored form and the flag-table index of its analyses.
struct TrieWord {
  std::u16string form;
  uint16_t value = 0;
};

enum class TailSharing { Shared, None };

struct NodeStream {
  Bytes bytes;
  uint32_t nodeCount = 0;  // nodes the stream creates, the root included
};

// The engine's tolerant walk spells a stored form into 200 units with its
// terminator, and node indexes have 24 bits.
constexpr size_t maxStoredWordLength = 199;
constexpr uint32_t maxTrieNodes = 0xFFFFFF;
// The root's code is never compared; it must not be '-', which the match
// walk looks at.
constexpr char16_t trieRootCode = u'+';

// Why the stored form cannot go into a trie (empty, too long, a unit that
// the node stream reserves), or empty when it can.
std::string TrieWordFault(std::u16string_view form);

// Words with the same stored form, by their positions in the input: every
// copy after the first with the first, in the order of the copies. first
// and second are the first pair.
struct DuplicateWordError : LexiconInputError {
  explicit DuplicateWordError(std::vector<std::pair<size_t, size_t>> pairs)
      : LexiconInputError("the word is given twice"),
        first(pairs.front().first),
        second(pairs.front().second),
        pairs(std::move(pairs)) {}
  size_t first, second;
  std::vector<std::pair<size_t, size_t>> pairs;
};

// Words in any order. Throws LexiconInputError for a word that
// TrieWordFault refuses or a trie of more than maxTrieNodes nodes, and
// DuplicateWordError.
NodeStream WriteNodeStream(std::span<const TrieWord> words, TailSharing sharing);
