/*
 * Reads the paths of the two libraries from environment variables and loads each library on first
 * use. The loaded library is then kept for the rest of the program.
 */
#include "tests/exports/LibraryUnderTest.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Empty when the variable is unset.
const std::string& LibraryPathFrom(const char* variable, std::string& cache) {
  // A path that was found stays cached; an unset variable leaves the cache empty, so the next call
  // looks again.
  if (cache.empty()) {
    const char* fromEnvironment = std::getenv(variable);
    if (fromEnvironment != nullptr) cache = fromEnvironment;
  }
  return cache;
}

// Loads once; a library that cannot be loaded fails every test that uses it.
template <class Library>
Library& LoadOnce(const std::string& path, const char* what) {
  // If the lambda throws, the static is left uninitialized and the next call tries again, so every
  // test that uses the library sees the error; after a success, paths passed on later calls are
  // ignored.
  static Library library = [&] {
    Library loaded;
    std::string error;
    if (!loaded.Load(path, error)) throw std::runtime_error(std::string("cannot load ") + what + ": " + error);
    return loaded;
  }();
  return library;
}

}  // namespace

const std::string& SpellerPath() {
  static std::string path;
  return LibraryPathFrom("VORPEL_SPELLER", path);
}

SpellerLibrary& Speller() { return LoadOnce<SpellerLibrary>(SpellerPath(), "speller"); }

// Only a path containing "vorpel-b" picks 0x043B; any other path, including an empty one, gives
// 0x143B.
unsigned SpellerBuildLanguage() { return SpellerPath().find("vorpel-b") != std::string::npos ? 0x043B : 0x143B; }

const std::string& HyphenatorPath() {
  static std::string path;
  return LibraryPathFrom("VORPEL_HYPHENATOR", path);
}

HyphenatorLibrary& Hyphenator() { return LoadOnce<HyphenatorLibrary>(HyphenatorPath(), "hyphenator"); }
