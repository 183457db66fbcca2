/*
 * Opens the library and resolves the speller's seventeen exports into the slots SpellerLibrary
 * declares, returning false when the open fails or any export is missing.
 */
#include "tools/host-loader/SpellerLibrary.h"

bool SpellerLibrary::Load(const std::string& path, std::string& error) {
  if (!Open(path, error)) return false;
  bool complete = true;
  // The &= still calls each later Resolve after a failure, so error lists every missing export in
  // this order.
  complete &= Resolve(Version, "SpellerVersion", error);
  complete &= Resolve(Init, "SpellerInit", error);
  complete &= Resolve(Terminate, "SpellerTerminate", error);
  complete &= Resolve(SetOptions, "SpellerSetOptions", error);
  complete &= Resolve(GetOptions, "SpellerGetOptions", error);
  complete &= Resolve(DebugCommand, "SpellerDebugCommand", error);
  complete &= Resolve(OpenLex, "SpellerOpenLex", error);
  complete &= Resolve(CloseLex, "SpellerCloseLex", error);
  complete &= Resolve(Check, "SpellerCheck", error);
  complete &= Resolve(AddUdr, "SpellerAddUdr", error);
  complete &= Resolve(AddChangeUdr, "SpellerAddChangeUdr", error);
  complete &= Resolve(DelUdr, "SpellerDelUdr", error);
  complete &= Resolve(ClearUdr, "SpellerClearUdr", error);
  complete &= Resolve(GetSizeUdr, "SpellerGetSizeUdr", error);
  complete &= Resolve(GetListUdr, "SpellerGetListUdr", error);
  complete &= Resolve(BuiltinUdr, "SpellerBuiltinUdr", error);
  // This export is looked up under its own name, without the Speller prefix the other sixteen
  // carry.
  complete &= Resolve(FindWords, "FindWords", error);
  return complete;
}
