// Loads a built hyphenator library the way a host does and resolves its
// eight exports by name (and, on Windows, by ordinal).
#pragma once

#include <string>

#include "hyphenator/HyphenatorApi.h"
#include "tools/host-loader/LoadedModule.h"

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
