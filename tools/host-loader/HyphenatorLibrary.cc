/*
 * Opens the library through LoadedModule and resolves each of the eight hyphenator exports into
 * its slot, returning false when the open fails or any export is missing.
 */
#include "tools/host-loader/HyphenatorLibrary.h"

bool HyphenatorLibrary::Load(const std::string& path, std::string& error) {
  if (!Open(path, error)) return false;
  bool complete = true;
  // The &= runs every Resolve even after one fails, so error collects each missing export, not
  // just the first.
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
