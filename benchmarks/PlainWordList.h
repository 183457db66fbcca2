// A benchmark's word list: one word a line, each kept once, and only words
// of plain letters (a-z, A-Z), so that every engine takes the same words and
// none applies rules of its own to apostrophes, digits or other scripts.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

inline bool IsPlainWord(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Each line that keep() takes, once, in the order of the file.
inline std::vector<std::string> ReadWordList(const std::string& path, bool (*keep)(const std::string&)) {
  std::ifstream in(path);
  std::unordered_set<std::string> seen;
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (keep(line) && seen.insert(line).second) words.push_back(line);
  }
  return words;
}

inline std::vector<std::string> ReadPlainWordList(const std::string& path) { return ReadWordList(path, IsPlainWord); }
