/*
 * Wraps the platform's loader: Open loads the library into module, and Symbol and Ordinal look its
 * exports up there, through GetProcAddress on Windows and dlsym elsewhere.
 */
#include "tools/host-loader/LoadedModule.h"

#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

bool LoadedModule::Open(const std::string& path, std::string& error) {
#if defined(_WIN32)
  // UTF-8 never needs fewer bytes than UTF-16 needs units, so path.size() + 1 units hold the
  // converted name and its terminator.
  std::wstring wide(path.size() + 1, L'\0');
  const int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  module = units > 0 ? LoadLibraryW(wide.c_str()) : nullptr;
  if (module == nullptr) error = "LoadLibraryW failed for " + path;
#else
  // RTLD_NOW binds every undefined symbol while loading, so a library that cannot be bound fails
  // here, with dlerror's reason.
  module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) error = dlerror();
#endif
  return module != nullptr;
}

void* LoadedModule::Symbol(const char* name) const {
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
#else
  return dlsym(module, name);
#endif
}

void* LoadedModule::Ordinal(unsigned ordinal) const {
#if defined(_WIN32)
  // GetProcAddress takes an ordinal in place of a name when the pointer's value is the number
  // itself.
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(module), reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(ordinal))));
#else
  (void)ordinal;
  return nullptr;
#endif
}
