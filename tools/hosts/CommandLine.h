// What both hosts do with their command lines: --help shows the usage on
// standard output and ends with 0; a command line they cannot take is
// named on standard error, above the usage, and ends with 2.
#pragma once

#include <cstdio>
#include <exception>
#include <string>

constexpr int exitUsage = 2;

using UsagePrinter = void (*)(std::FILE* to, const char* program);

// "-" alone is no option: it names standard input.
inline bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

inline bool HelpAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return true;
  return false;
}

inline int RefuseCommandLine(const char* program, const std::string& problem, UsagePrinter usage) {
  std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
  usage(stderr, program);
  return exitUsage;
}

// Runs the host; whatever the run cannot go on with ends it with 1 and its
// reason, never with an abort.
inline int RunHost(int argc, char** argv, int (*run)(int, char**)) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}
