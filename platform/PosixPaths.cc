// File names on Linux are byte strings, taken as UTF-8 by every program that
// shows them: both routes of a file call end in the UTF-8 form of the
// UTF-16 name. The conversion is strict both ways, so that a name never
// silently turns into the name of another file.
#include "platform/Platform.h"
#include "platform/Utf8.h"

#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr size_t pathByteLimit = 4096;  // with the terminator

}  // namespace

bool PathToAnsi(const char16_t* path, std::string& ansi) {
  if (path == nullptr) return false;
  try {
    std::string out;
    if (!Utf16ToUtf8(path, out, LoneSurrogates::Refuse) || out.size() >= pathByteLimit) return false;
    ansi = std::move(out);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PathFromAnsi(const char* ansi, std::u16string& path) {
  if (ansi == nullptr) return false;
  try {
    return Utf8ToUtf16(ansi, path);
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
