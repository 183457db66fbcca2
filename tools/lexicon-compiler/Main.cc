// vorpel-lexc: compiles a lexicon source into a main lexicon file.
#include <algorithm>
#include <iostream>

#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tools/compiler-files/CompilerRun.h"

int main(int argc, char** argv) {
  // Bundles the tool's name, its usage text, the one accepted switch and the compile step that
  // RunCompiler calls with the source text.
  const CompilerCommand command{
      "vorpel-lexc",
      "usage: vorpel-lexc [--no-share] SOURCE OUTPUT\n"
      "  compiles the lexicon source SOURCE (UTF-8 text) into the main lexicon file OUTPUT\n"
      "  --no-share  write every sibling list in full, without shared tails\n",
      {"--no-share"},
      lexiconSourceBounds,
      [](std::string_view text, const std::string& sourceName, const std::vector<std::string>& given) {
        CompileOptions options;
        // Without --no-share, CompileOptions keeps its default of TailSharing::Shared.
        if (std::find(given.begin(), given.end(), "--no-share") != given.end()) options.sharing = TailSharing::None;
        return CompileLexicon(text, sourceName, options);
      }};
  // The program name is dropped from the arguments. Output goes to std::cout and errors to
  // std::cerr.
  return RunCompiler(command, {argv + 1, argv + argc}, std::cout, std::cerr);
}
