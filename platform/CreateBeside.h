// A new file beside a target, shared by the platforms' file calls: a few
// unpredictable names (BesideName) are tried, each created exclusively,
// until one is free.
#pragma once

#include "platform/BesideName.h"
#include "platform/Platform.h"

#include <exception>
#include <string>
#include <utility>

namespace platform {

// createNew(name, taken) creates the file exclusively, or gives null and
// tells by taken whether the name was in use; it removes what it created
// when it cannot hand it over. Null when no file can be made.
template <class Char, class CharLength, class IsSeparator, class CreateNew>
File* CreateBeside(const Char* path, std::basic_string<Char>& created, CharLength charLength, IsSeparator isSeparator,
                   CreateNew createNew) {
  constexpr int attempts = 8;
  try {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      std::basic_string<Char> name = BesideName(path, UnpredictableBits(), charLength, isSeparator);
      bool taken = false;
      if (File* file = createNew(name.c_str(), taken)) {
        created = std::move(name);
        return file;
      }
      // Only a clash of names is worth another name.
      if (!taken) return nullptr;
    }
  } catch (const std::exception&) {
    // No memory, or no source of random bits.
  }
  return nullptr;
}

}  // namespace platform
