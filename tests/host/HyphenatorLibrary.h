// Loads a built hyphenator library the way a host does and resolves its
// eight exports by name (and, on Windows, by ordinal).
#pragma once

#include <string>

#include "hyphenator/HyphenatorApi.h"
#include "tests/host/LoadedModule.h"

struct HyphenatorLibrary : LoadedModule {
  decltype(&HyphenatorCheck) Check = nullptr;
  decltype(&HyphenatorCloseLex) CloseLex = nullptr;
  decltype(&HyphenatorGetOptions) GetOptions = nullptr;
  decltype(&HyphenatorInit) Init = nullptr;
  decltype(&HyphenatorOpenLex) OpenLex = nullptr;
  decltype(&HyphenatorSetOptions) SetOptions = nullptr;
  decltype(&HyphenatorTerminate) Terminate = nullptr;
  decltype(&HyphenatorVersion) Version = nullptr;

  bool Load(const std::string& path, std::string& error);
};

// The library under test (VORPEL_HYPHENATOR), loaded once per program.
HyphenatorLibrary& Hyphenator();
const std::string& HyphenatorPath();
