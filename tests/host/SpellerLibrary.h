// Loads a built speller library the way a host does and resolves its
// exports by name (and, on Windows, by ordinal).
#pragma once

#include <string>

#include "speller/SpellerApi.h"

struct SpellerLibrary {
  decltype(&SpellerVersion) Version = nullptr;
  decltype(&SpellerInit) Init = nullptr;
  decltype(&SpellerTerminate) Terminate = nullptr;
  decltype(&SpellerSetOptions) SetOptions = nullptr;
  decltype(&SpellerGetOptions) GetOptions = nullptr;
  decltype(&SpellerDebugCommand) DebugCommand = nullptr;
  decltype(&SpellerOpenLex) OpenLex = nullptr;
  decltype(&SpellerCloseLex) CloseLex = nullptr;
  decltype(&SpellerCheck) Check = nullptr;
  decltype(&SpellerAddUdr) AddUdr = nullptr;
  decltype(&SpellerAddChangeUdr) AddChangeUdr = nullptr;
  decltype(&SpellerDelUdr) DelUdr = nullptr;
  decltype(&SpellerClearUdr) ClearUdr = nullptr;
  decltype(&SpellerGetSizeUdr) GetSizeUdr = nullptr;
  decltype(&SpellerGetListUdr) GetListUdr = nullptr;
  decltype(&SpellerBuiltinUdr) BuiltinUdr = nullptr;
  decltype(&FindWords) FindWords = nullptr;

  void* module = nullptr;

  // Loads the library and resolves all seventeen exports by name; false
  // (with a reason) when the library or any export is missing.
  bool Load(const std::string& path, std::string& error);
  // The address of an export by name or by ordinal; null when absent.
  // Ordinals exist only in the Windows build.
  void* Symbol(const char* name) const;
  void* Ordinal(unsigned ordinal) const;
};

// The library under test, named by the environment variable VORPEL_SPELLER
// or the first command-line argument; loaded once per test program.
SpellerLibrary& Speller();
const std::string& SpellerPath();
// The language the library under test was built for (from its file name).
unsigned SpellerBuildLanguage();
