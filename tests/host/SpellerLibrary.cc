#include "tests/host/SpellerLibrary.h"

#include <cstdlib>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

std::string& LibraryPath() {
  static std::string path;
  return path;
}

}  // namespace

#if defined(_WIN32)
bool SpellerLibrary::Load(const std::string& path, std::string& error) {
  std::wstring wide(path.size() + 1, L'\0');
  const int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  module = units > 0 ? LoadLibraryW(wide.c_str()) : nullptr;
  if (module == nullptr) {
    error = "LoadLibraryW failed for " + path;
    return false;
  }
#else
bool SpellerLibrary::Load(const std::string& path, std::string& error) {
  module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error = dlerror();
    return false;
  }
#endif
  bool complete = true;
  auto resolve = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(Symbol(name));
    if (slot == nullptr) {
      error += std::string("missing export ") + name + "; ";
      complete = false;
    }
  };
  resolve(Version, "SpellerVersion");
  resolve(Init, "SpellerInit");
  resolve(Terminate, "SpellerTerminate");
  resolve(SetOptions, "SpellerSetOptions");
  resolve(GetOptions, "SpellerGetOptions");
  resolve(DebugCommand, "SpellerDebugCommand");
  resolve(OpenLex, "SpellerOpenLex");
  resolve(CloseLex, "SpellerCloseLex");
  resolve(Check, "SpellerCheck");
  resolve(AddUdr, "SpellerAddUdr");
  resolve(AddChangeUdr, "SpellerAddChangeUdr");
  resolve(DelUdr, "SpellerDelUdr");
  resolve(ClearUdr, "SpellerClearUdr");
  resolve(GetSizeUdr, "SpellerGetSizeUdr");
  resolve(GetListUdr, "SpellerGetListUdr");
  resolve(BuiltinUdr, "SpellerBuiltinUdr");
  resolve(FindWords, "FindWords");
  return complete;
}

void* SpellerLibrary::Symbol(const char* name) const {
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
#else
  return dlsym(module, name);
#endif
}

void* SpellerLibrary::Ordinal(unsigned ordinal) const {
#if defined(_WIN32)
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(module), reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(ordinal))));
#else
  (void)ordinal;
  return nullptr;
#endif
}

const std::string& SpellerPath() {
  std::string& path = LibraryPath();
  if (path.empty()) {
    const char* fromEnvironment = std::getenv("VORPEL_SPELLER");
    if (fromEnvironment != nullptr) path = fromEnvironment;
  }
  return path;
}

SpellerLibrary& Speller() {
  static SpellerLibrary library = [] {
    SpellerLibrary loaded;
    std::string error;
    if (!loaded.Load(SpellerPath(), error)) throw std::runtime_error("cannot load speller: " + error);
    return loaded;
  }();
  return library;
}

unsigned SpellerBuildLanguage() {
  return SpellerPath().find("vorpel-b") != std::string::npos ? 0x043B : 0x143B;
}
