// vorsyl-patc: compiles a pattern source into a hyphenation pattern file.
#include <iostream>
#include <new>
#include <string>

#include "tools/lexicon/SourceError.h"
#include "tools/patterns/PatternCompiler.h"

namespace {

constexpr const char* usage =
    "usage: vorsyl-patc SOURCE OUTPUT\n"
    "  compiles the pattern source SOURCE (UTF-8 text) into the hyphenation pattern file OUTPUT\n";

}  // namespace

int main(int argc, char** argv) {
  // The first path is the source and the second is the output, in the order given.
  std::string paths[2];
  int pathCount = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << usage;
      return 0;
    }
    // A lone "-" has size 1, so it is taken as a path, not an option.
    if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "vorsyl-patc: unknown option " << argument << "\n" << usage;
      return 2;
    }
    // A third path is a usage error.
    if (pathCount == 2) {
      std::cerr << usage;
      return 2;
    }
    paths[pathCount++] = argument;
  }
  if (pathCount != 2) {
    std::cerr << usage;
    return 2;
  }
  // Exit codes are 0 on success, 1 for a source, file or memory fault, and 2 for usage errors.
  try {
    CompilePatternFile(paths[0], paths[1]);
  } catch (const SourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "vorsyl-patc: out of memory\n";
    return 1;
  }
  return 0;
}
