/*
 * Splits the arguments into known options and two paths, then reads the source, checks the output
 * name, compiles and writes, in that order, so a wrong output name fails before the compile and
 * nothing is written unless the compile succeeded; any failure there becomes exit code 1.
 */
#include "tools/compiler-files/CompilerRun.h"

#include <algorithm>
#include <exception>
#include <new>

#include "tools/compiler-files/OutputFile.h"
#include "tools/compiler-files/SourceFile.h"
#include "tools/lexicon-writer/SourceError.h"

namespace {

// "1,234 words, 1 node": the thousands marked, as a reader counts them.
std::string CountList(const std::vector<std::pair<std::string, uint64_t>>& counts) {
  // For 1234 the digits are "1234"; at i=1 three remain, so a comma goes before the 2, giving
  // "1,234". Any count but 1, zero too, takes a plural s.
  std::string list;
  for (const auto& [what, count] : counts) {
    if (!list.empty()) list += ", ";
    const std::string digits = std::to_string(count);
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) list += ',';
      list += digits[i];
    }
    list += ' ';
    list += what;
    if (count != 1) list += 's';
  }
  return list;
}

}  // namespace

int RunCompiler(const CompilerCommand& command, const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors) {
  std::vector<std::string> given, paths;
  for (const std::string& argument : arguments) {
    // Arguments are checked in order, so an unknown option before --help ends the run with 2
    // first.
    if (argument == "--help" || argument == "-h") {
      out << command.usage;
      return 0;
    }
    // A lone "-" counts as a path.
    if (argument.size() > 1 && argument[0] == '-') {
      if (std::find(command.options.begin(), command.options.end(), argument) == command.options.end()) {
        errors << command.program << ": unknown option " << argument << "\n" << command.usage;
        return 2;
      }
      given.push_back(argument);
    } else {
      paths.push_back(argument);
    }
  }
  if (paths.size() != 2) {
    errors << command.usage;
    return 2;
  }
  const std::string& source = paths[0];
  const std::string& output = paths[1];
  try {
    const std::string text = ReadSourceFile(source, command.bounds);
    CheckOutputName(source, output);
    CompiledSource compiled = command.compile(text, source, given);
    for (const std::string& warning : compiled.warnings) errors << warning << "\n";
    WriteOutputFile(output, compiled.bytes);
    compiled.counts.emplace_back("byte", compiled.bytes.size());
    out << output << ": " << CountList(compiled.counts) << "\n";
  } catch (const SourceError& e) {
    errors << e.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    errors << command.program << ": out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    errors << command.program << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
