// vorpel-lexc: compiles a lexicon source into a main lexicon file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/compiler/LexiconCompiler.h"
#include "tools/lexicon/SourceError.h"

namespace {

// The text --help prints on standard output and that every refused command line prints on standard
// error, below its reason when it has one.
constexpr const char* usage =
    "usage: vorpel-lexc [--no-share] SOURCE OUTPUT\n"
    "  compiles the lexicon source SOURCE (UTF-8 text) into the main lexicon file OUTPUT\n"
    "  --no-share  write every sibling list in full, without shared tails\n";

// Reads the whole file in binary mode, so its bytes reach the compiler unchanged; false when the
// file cannot be opened or the stream reports a failed read.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = std::move(content).str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  CompileOptions options;
  std::string paths[2];
  int pathCount = 0;
  // Options and paths may come in any order: the first two other arguments become SOURCE and
  // OUTPUT, "-" alone counts as a path because an option needs more than one character, and a
  // third path ends the run with 2.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--no-share") {
      options.sharing = TailSharing::None;
    } else if (argument == "--help" || argument == "-h") {
      std::cout << usage;
      return 0;
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "vorpel-lexc: unknown option " << argument << "\n" << usage;
      return 2;
    } else if (pathCount < 2) {
      paths[pathCount++] = argument;
    } else {
      std::cerr << usage;
      return 2;
    }
  }
  if (pathCount != 2) {
    std::cerr << usage;
    return 2;
  }

  std::string text;
  if (!ReadFile(paths[0], text)) {
    std::cerr << "vorpel-lexc: cannot read " << paths[0] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  Bytes file;
  // A fault in the source arrives as SourceError, whose message is printed as it stands; it and
  // running out of memory both end the run with 1 before OUTPUT is touched.
  try {
    file = CompileLexiconSource(text, paths[0], options);
  } catch (const SourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "vorpel-lexc: out of memory\n";
    return 1;
  }

  std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (out) out.close();
  // A failed open, write or close each leave the stream failed, and the output is then removed, so
  // a half-written lexicon file is not left behind.
  if (!out) {
    std::cerr << "vorpel-lexc: cannot write " << paths[1] << "\n";
    std::remove(paths[1].c_str());
    return 1;
  }
  return 0;
}
