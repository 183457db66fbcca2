// vorsyl-patc: compiles a pattern source into a hyphenation pattern file.
#include <iostream>

#include "tools/compiler-files/CompilerRun.h"
#include "tools/pattern-compiler/PatternCompiler.h"

// Passes the arguments after the program name, with standard output and error, to RunCompiler,
// whose result is the exit status.
int main(int argc, char** argv) {
  const CompilerCommand command{
      "vorsyl-patc",
      "usage: vorsyl-patc SOURCE OUTPUT\n"
      "  compiles the pattern source SOURCE (UTF-8 text) into the hyphenation pattern file OUTPUT\n",
      {},
      patternSourceBounds,
      [](std::string_view text, const std::string& sourceName, const std::vector<std::string>&) {
        // The compile step ignores its third argument and uses only the text and the source name.
        return CompilePatternSource(text, sourceName);
      }};
  return RunCompiler(command, {argv + 1, argv + argc}, std::cout, std::cerr);
}
