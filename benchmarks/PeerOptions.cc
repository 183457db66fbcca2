/*
 * Reads the peer benchmark's command line into PeerOptions and answers which texts and threaded
 * rows the options pick. ParseOptions walks argv once, and each flag that takes a value reads the
 * next argument. A later flag of the same name overwrites an earlier one, and --threads replaces
 * the whole list. Selects and Threads test a text's parts against the --shape parts, and
 * MostThreads gives the largest thread count asked for, never below one.
 */
#include "benchmarks/PeerOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Empty pieces are dropped, so "whole--zipf" and "whole-zipf-" each give two parts, and an empty
// string gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

// True when each wanted part is among the text's parts, in any order; an empty shape selects every
// text, since all_of over nothing is true.
bool PeerOptions::Selects(const std::vector<std::string>& parts) const {
  return std::all_of(shape.begin(), shape.end(), [&](const std::string& wanted) {
    return std::find(parts.begin(), parts.end(), wanted) != parts.end();
  });
}

// With no thread counts nothing threads; with a shape given, every text it selects threads; with
// none, only a text whose parts hold both "whole" and "all", e.g. {"whole", "all", "zipf"}.
bool PeerOptions::Threads(const std::vector<std::string>& parts) const {
  if (threads.empty() || !Selects(parts)) return false;
  if (!shape.empty()) return true;
  return std::find(parts.begin(), parts.end(), "whole") != parts.end() &&
         std::find(parts.begin(), parts.end(), "all") != parts.end();
}

// With no counts (after --threads none) it is 1; {1, 2, 4} gives 4, and a stored 0 would still
// give at least 1.
size_t PeerOptions::MostThreads() const {
  return threads.empty() ? 1 : std::max<size_t>(1, *std::max_element(threads.begin(), threads.end()));
}

bool ParseOptions(int argc, char** argv, PeerOptions& options) {
  // valued guards each flag that takes a value, so such a flag last on the line falls to the usage
  // instead of reading past argv.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool valued = i + 1 < argc;
    if (argument == "--list" && valued) {
      options.list = argv[++i];
    } else if (argument == "--words" && valued) {
      // A value that is not a number gives 0, which max raises to 1; --rounds below does the same
      // through atoi, so a negative round count also becomes 1.
      options.words = std::max<size_t>(1, std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--rounds" && valued) {
      options.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--shape" && valued) {
      options.shape = Split(argv[++i], '-');
    } else if (argument == "--threads" && valued) {
      options.threads.clear();
      const std::string value = argv[++i];
      // The word none leaves the list empty, so Threads is false for every text; each count of 0
      // or junk becomes 1, e.g. "0,8" gives {1, 8}.
      if (value != "none")
        for (const std::string& count : Split(value, ','))
          options.threads.push_back(std::max<size_t>(1, std::strtoul(count.c_str(), nullptr, 10)));
    } else if (argument == "--session" && valued && (std::string(argv[i + 1]) == "own" ||
                                                     std::string(argv[i + 1]) == "shared")) {
      // Only own or shared passes the test above; any other value sends the flag to the usage.
      options.session = argv[++i];
    } else if (argument == "--thread-buffers" && valued && (std::string(argv[i + 1]) == "heap" ||
                                                            std::string(argv[i + 1]) == "stack")) {
      options.threadsOnStack = std::string(argv[++i]) == "stack";
    } else if (argument == "--ours-only") {
      options.oursOnly = true;
    } else if (argument == "--mode" && valued) {
      options.mode = argv[++i];
      // Picking a mode also drops the peers, as --ours-only does.
      options.oursOnly = true;
    } else if (argument == "--suggest" && valued) {
      // No floor here, unlike the counts above: 0 stays 0.
      options.suggest = std::strtoul(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr,
                   "usage: %s [--list FILE] [--words N] [--rounds N] [--shape PARTS] [--threads N,N...|none]\n"
                   "       [--session own|shared] [--thread-buffers heap|stack] [--ours-only | --mode paragraph|sentence|word[-stack]] [--suggest N]\n",
                   argv[0]);
      // The first argument it does not take ends the parse, and options may then already hold the
      // flags read before it.
      return false;
    }
  }
  return true;
}
