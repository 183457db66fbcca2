// The command line of the peer benchmark; see PeerBenchmark.cc.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PeerOptions {
  std::string list = "/usr/share/dict/american-english-huge";
  size_t words = 500000;
  int rounds = 3;
  std::vector<std::string> shape;  // parts a text must have, all when empty
  std::vector<size_t> threads = {1, 2, 4};
  std::string session;  // "own" or "shared" alone, both when empty
  bool threadsOnStack = false;  // the threaded rows' text and buffers on each thread's stack
  bool oursOnly = false;
  std::string mode;  // one way of ours alone, all when empty
  size_t suggest = 0;  // misspellings to correct; 0 measures verification

  // parts: the list, the lexicon's size and the spread ("whole", "10k",
  // "zipf").
  bool Selects(const std::vector<std::string>& parts) const;
  // The threaded rows, which cost the most, on the whole list's full
  // lexicon unless --shape picks the texts.
  bool Threads(const std::vector<std::string>& parts) const;
  bool MeasuresSession(const std::string& kind) const { return session.empty() || session == kind; }
  size_t MostThreads() const;
};

// False, after the usage on stderr, for a command line it does not take.
bool ParseOptions(int argc, char** argv, PeerOptions& options);
