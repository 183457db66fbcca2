// The command line that both compilers share: "PROGRAM [OPTION...] SOURCE
// OUTPUT", the source read whole, compiled, and written in place of OUTPUT
// only when all of it went well; then one line of what OUTPUT holds.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler-files/SourceBounds.h"
#include "tools/lexicon-writer/CompiledSource.h"

struct CompilerCommand {
  std::string program;
  std::string usage;
  std::vector<std::string> options;  // the ones it takes besides --help
  SourceBounds bounds;
  // The output; throws SourceError (tools/lexicon-writer/SourceError.h),
  // whose what() may hold a line per fault, for the faults of the source.
  // given holds the options of the command line.
  std::function<CompiledSource(std::string_view text, const std::string& sourceName,
                               const std::vector<std::string>& given)>
      compile;
};

// The exit code: 0 when OUTPUT was written (or the usage shown on --help),
// with the source's warnings on errors and "OUTPUT: 1,234 words, 40,960
// bytes" (the compiled counts, then the bytes) on out; 1 when the source
// or the output failed, with the messages on errors; 2 for a wrong
// command line.
int RunCompiler(const CompilerCommand& command, const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors);
