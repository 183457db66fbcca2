// The lexicons the peer benchmark measures: a word list built three ways
// without affix rules, a plain Hunspell dictionary that both peers read
// (its .aff gives the list's letters as its TRY line, the letters the peers'
// suggestions try) and our main lexicon from vorpel-lexc, for a
// deterministic part of the list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

enum class ListKind { Whole, Plain };

// Every word of the file once, in UTF-8 as written (Whole), or only those
// of plain letters (Plain); in the order of one fixed shuffle, so that the
// first N words are a subset of a lexicon of N and the order ranks the
// words of a Zipf text.
std::vector<std::string> ReadRankedWords(const std::string& path, ListKind kind);

struct PeerLexicon {
  PeerLexicon(std::string key, std::string label, std::vector<std::string> words)
      : key(std::move(key)), label(std::move(label)), words(std::move(words)) {}

  std::string key;    // "whole-10k", matched by --shape
  std::string label;  // "whole 10,000"
  std::vector<std::string> words;  // most frequent first in a Zipf text
  std::string aff, dic;
  std::u16string ours;
};

// A lexicon of the first words of a ranked list.
struct LexiconSize {
  const char* key;  // "10k", "100k", "all"
  size_t words;
};

// The sizes of the lexicons of a list of the given length: 10,000, 100,000
// and all its words, fewer for a short list.
std::vector<LexiconSize> LexiconSizes(size_t listWords);

// The lexicon of the list's first words, keyed "whole-10k" for the list
// "whole".
PeerLexicon FirstWords(const std::string& listKey, const LexiconSize& size, const std::vector<std::string>& ranked);

// Writes the dictionary and compiles our lexicon into the folder with the
// build's vorpel-lexc, or with the compiler given; false when it fails.
bool BuildPeerLexicon(PeerLexicon& lexicon, const std::filesystem::path& folder);
bool BuildPeerLexicon(PeerLexicon& lexicon, const std::filesystem::path& folder, const std::string& compiler);

std::string Thousands(size_t n);
