// Loads a built speller library the way a host does and resolves its
// exports by name (and, on Windows, by ordinal).
#pragma once

#include <string>

#include "include/SpellerInterface.h"
#include "tools/host-loader/LoadedModule.h"

// Export types, named before the struct whose members share the export names.
using VersionFunction = decltype(&SpellerVersion);
using InitFunction = decltype(&SpellerInit);
using TerminateFunction = decltype(&SpellerTerminate);
using SetOptionsFunction = decltype(&SpellerSetOptions);
using GetOptionsFunction = decltype(&SpellerGetOptions);
using DebugCommandFunction = decltype(&SpellerDebugCommand);
using OpenLexFunction = decltype(&SpellerOpenLex);
using CloseLexFunction = decltype(&SpellerCloseLex);
using CheckFunction = decltype(&SpellerCheck);
using AddUdrFunction = decltype(&SpellerAddUdr);
using AddChangeUdrFunction = decltype(&SpellerAddChangeUdr);
using DelUdrFunction = decltype(&SpellerDelUdr);
using ClearUdrFunction = decltype(&SpellerClearUdr);
using GetSizeUdrFunction = decltype(&SpellerGetSizeUdr);
using GetListUdrFunction = decltype(&SpellerGetListUdr);
using BuiltinUdrFunction = decltype(&SpellerBuiltinUdr);
using FindWordsFunction = decltype(&FindWords);

struct SpellerLibrary : LoadedModule {
  VersionFunction Version = nullptr;
  InitFunction Init = nullptr;
  TerminateFunction Terminate = nullptr;
  SetOptionsFunction SetOptions = nullptr;
  GetOptionsFunction GetOptions = nullptr;
  DebugCommandFunction DebugCommand = nullptr;
  OpenLexFunction OpenLex = nullptr;
  CloseLexFunction CloseLex = nullptr;
  CheckFunction Check = nullptr;
  AddUdrFunction AddUdr = nullptr;
  AddChangeUdrFunction AddChangeUdr = nullptr;
  DelUdrFunction DelUdr = nullptr;
  ClearUdrFunction ClearUdr = nullptr;
  GetSizeUdrFunction GetSizeUdr = nullptr;
  GetListUdrFunction GetListUdr = nullptr;
  BuiltinUdrFunction BuiltinUdr = nullptr;
  FindWordsFunction FindWords = nullptr;

  // Loads the library and resolves all seventeen exports by name; false
  // (with a reason) when the library or any export is missing.
  bool Load(const std::string& path, std::string& error);
};
