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

// Writes the dictionary and compiles our lexicon into the folder; false
// when vorpel-lexc fails.
bool BuildPeerLexicon(PeerLexicon& lexicon, const std::filesystem::path& folder);

std::string Thousands(size_t n);
