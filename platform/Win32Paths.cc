// Names for the 8-bit file calls, in the system's ANSI code page. A name
// that the code page cannot hold exactly would open another file (a best fit
// drops accents), so the conversion must come back to the very same name.
#include "platform/Platform.h"

#include <windows.h>

#include <exception>
#include <new>
#include <string>

namespace platform {

namespace {

constexpr int pathByteLimit = 4096;  // with the terminator

}  // namespace

// Converts in the ANSI code page and keeps the result only if PathFromAnsi turns it back into the
// very same UTF-16 name; any best fit, default character or name over 4095 bytes returns false and
// leaves ansi untouched.
bool PathToAnsi(const char16_t* path, std::string& ansi) {
  if (path == nullptr) return false;
  try {
    const auto* wide = reinterpret_cast<const wchar_t*>(path);
    const UINT codePage = GetACP();
    char bytes[pathByteLimit];
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultAnswer = codePage == CP_UTF8 || codePage == CP_UTF7 ? nullptr : &usedDefault;
    // With the terminator; 0 when the result does not fit.
    const int length = WideCharToMultiByte(codePage, 0, wide, -1, bytes, pathByteLimit, nullptr, usedDefaultAnswer);
    if (length <= 0 || usedDefault) return false;
    std::u16string back;
    if (!PathFromAnsi(bytes, back) || back != path) return false;
    // The length counted the terminator, so a three-letter name gives 4 and three bytes are kept.
    ansi.assign(bytes, static_cast<size_t>(length - 1));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// MB_ERR_INVALID_CHARS makes a byte sequence invalid in the code page fail the call instead of
// being replaced.
bool PathFromAnsi(const char* ansi, std::u16string& path) {
  if (ansi == nullptr) return false;
  try {
    // Asked with no buffer, the call answers with the count of units needed, terminator included.
    const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, nullptr, 0);
    if (units <= 0) return false;
    std::u16string out(static_cast<size_t>(units), u'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, reinterpret_cast<wchar_t*>(out.data()), units) !=
        units)
      return false;
    // Drops the terminator, which the count included.
    out.pop_back();
    path = std::move(out);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FullPathWide(const char16_t* path, std::u16string& full) {
  if (path == nullptr || *path == 0) return false;
  try {
    const auto* wide = reinterpret_cast<const wchar_t*>(path);
    // The first call gives the size needed with the terminator; the second gives the length
    // without it.
    const DWORD length = GetFullPathNameW(wide, 0, nullptr, nullptr);
    if (length == 0) return false;
    std::wstring buffer(length, L'\0');
    const DWORD written = GetFullPathNameW(wide, length, buffer.data(), nullptr);
    // An answer that no longer fits the buffer means the result grew between the calls, and is
    // refused.
    if (written == 0 || written >= length) return false;
    full.assign(reinterpret_cast<const char16_t*>(buffer.data()), written);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool FullPathNarrow(const char* path, std::string& full) {
  if (path == nullptr || *path == 0) return false;
  try {
    const DWORD length = GetFullPathNameA(path, 0, nullptr, nullptr);
    if (length == 0) return false;
    std::string buffer(length, '\0');
    const DWORD written = GetFullPathNameA(path, length, buffer.data(), nullptr);
    if (written == 0 || written >= length) return false;
    buffer.resize(written);
    full = std::move(buffer);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TemporaryFolderWide(std::u16string& folder) {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // A length over MAX_PATH is the size that would have been needed, so the folder did not fit.
  if (length == 0 || length > MAX_PATH) return false;
  try {
    folder.assign(reinterpret_cast<const char16_t*>(buffer), length);
    // Ends the folder with a backslash so that a file name can be appended directly; length is at
    // least 1 here, so back() has a character.
    if (folder.back() != u'\\') folder += u'\\';
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace platform
