// A shared library loaded the way a host loads it, with its exports
// resolved by name (and, on Windows, by ordinal).
#pragma once

#include <string>
#include <type_traits>

class LoadedModule {
 public:
  // False, with a reason, when the library cannot be loaded.
  bool Open(const std::string& path, std::string& error);
  // The address of an export by name or by ordinal; null when absent.
  // Ordinals exist only in the Windows build.
  void* Symbol(const char* name) const;
  void* Ordinal(unsigned ordinal) const;

 protected:
  // Resolves an export into its slot, noting a missing one in error.
  template <typename Function>
  bool Resolve(Function& slot, const char* name, std::string& error) const {
    slot = reinterpret_cast<std::remove_reference_t<Function>>(Symbol(name));
    if (slot == nullptr) error += std::string("missing export ") + name + "; ";
    return slot != nullptr;
  }

 private:
  void* module = nullptr;
};
