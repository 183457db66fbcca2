#include "tools/compiler-files/CompilerRun.h"

#include <algorithm>
#include <exception>
#include <new>

#include "tools/compiler-files/OutputFile.h"
#include "tools/compiler-files/SourceFile.h"
#include "tools/lexicon-writer/SourceError.h"

int RunCompiler(const CompilerCommand& command, const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors) {
  std::vector<std::string> given, paths;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      out << command.usage;
      return 0;
    }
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
    WriteOutputFile(output, command.compile(text, source, given));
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
