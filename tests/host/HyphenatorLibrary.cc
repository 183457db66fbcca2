/*
 * Resolves the hyphenator's eight exports from a library opened through LoadedModule, and keeps
 * one loaded copy per program, its path taken from VORPEL_HYPHENATOR. Hyphenator() loads it on
 * first use and throws std::runtime_error with the gathered reason when opening or any lookup
 * fails.
 */
#include "tests/host/HyphenatorLibrary.h"

#include <stdexcept>

bool HyphenatorLibrary::Load(const std::string& path, std::string& error) {
  if (!Open(path, error)) return false;
  // &= does not short-circuit, so every Resolve runs even after one fails, and the result is false
  // if any one fails.
  bool complete = true;
  complete &= Resolve(Check, "HyphenatorCheck", error);
  complete &= Resolve(CloseLex, "HyphenatorCloseLex", error);
  complete &= Resolve(GetOptions, "HyphenatorGetOptions", error);
  complete &= Resolve(Init, "HyphenatorInit", error);
  complete &= Resolve(OpenLex, "HyphenatorOpenLex", error);
  complete &= Resolve(SetOptions, "HyphenatorSetOptions", error);
  complete &= Resolve(Terminate, "HyphenatorTerminate", error);
  complete &= Resolve(Version, "HyphenatorVersion", error);
  return complete;
}

const std::string& HyphenatorPath() {
  static std::string path;
  return LibraryPathFrom("VORPEL_HYPHENATOR", path);
}

HyphenatorLibrary& Hyphenator() {
  // If the lambda throws, the static stays uninitialized and the next call tries the load again.
  static HyphenatorLibrary library = [] {
    HyphenatorLibrary loaded;
    std::string error;
    if (!loaded.Load(HyphenatorPath(), error)) throw std::runtime_error("cannot load hyphenator: " + error);
    return loaded;
  }();
  return library;
}
