// File names on Linux are byte strings, taken as UTF-8 by every program that
// shows them: both routes of a file call end in the UTF-8 form of the
// UTF-16 name. The conversion is strict both ways, so that a name never
// silently turns into the name of another file.
#include "platform/Platform.h"

#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr size_t pathByteLimit = 4096;  // with the terminator

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool PathToAnsi(const char16_t* path, std::string& ansi) {
  if (path == nullptr) return false;
  try {
    std::string out;
    for (size_t i = 0; path[i] != 0; ++i) {
      char32_t c = path[i];
      if (IsHigh(path[i]) && IsLow(path[i + 1])) {
        c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
        ++i;
      } else if (IsHigh(path[i]) || IsLow(path[i])) {
        return false;
      }
      AppendUtf8(out, c);
      if (out.size() >= pathByteLimit) return false;
    }
    ansi = std::move(out);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PathFromAnsi(const char* ansi, std::u16string& path) {
  if (ansi == nullptr) return false;
  try {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(ansi);
    while (*p != 0) {
      const unsigned lead = *p++;
      size_t continuations;
      char32_t c;
      if (lead < 0x80) {
        continuations = 0, c = lead;
      } else if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1, c = lead & 0x1F;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2, c = lead & 0x0F;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3, c = lead & 0x07;
      } else {
        return false;
      }
      for (size_t k = 0; k < continuations; ++k, ++p) {
        if ((*p & 0xC0) != 0x80) return false;
        c = (c << 6) | (*p & 0x3F);
      }
      // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
      constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
      if (c < smallest[continuations] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
      if (c < 0x10000) {
        out += static_cast<char16_t>(c);
      } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    path = std::move(out);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FullPathNarrow(const char* path, std::string& full) {
  if (path == nullptr || *path == 0) return false;
  try {
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr) {
      full = resolved;
      return true;
    }
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash == nullptr ? "." : std::string(path, slash == path ? 1 : slash - path);
    if (::realpath(folder.c_str(), resolved) == nullptr) return false;
    std::string joined = resolved;
    if (joined.back() != '/') joined += '/';
    full = joined + (slash == nullptr ? path : slash + 1);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FullPathWide(const char16_t* path, std::u16string& full) {
  std::string name, fullName;
  return PathToAnsi(path, name) && FullPathNarrow(name.c_str(), fullName) && PathFromAnsi(fullName.c_str(), full);
}

bool TemporaryFolderWide(std::u16string& folder) {
  const char* named = ::getenv("TMPDIR");
  const std::string chosen = named != nullptr && named[0] == '/' ? named : "/tmp";
  try {
    if (!PathFromAnsi(chosen.c_str(), folder)) return false;
    if (folder.back() != u'/') folder += u'/';
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace platform
