// Every call picks its route once: the UTF-16 path as it is, or, while
// wideFileApi is off, the path in the ANSI code page. A path that does not
// convert fails the call as a missing file would.
#include "engine/files/FileSystem.h"

#include <cstring>
#include <new>

#include "engine/files/WideFileApi.h"

namespace {

// Only OpenWrite picks a writing mode; without it the file opens for reading whatever else is set,
// and OpenBinary never changes the mode. OpenRead|OpenWrite|OpenBinary (0x23), as PutBack asks,
// gives Update, and OpenWrite|OpenTruncate (0x12) gives Truncate.
platform::FileMode ModeOf(uint32_t modeBits) {
  if ((modeBits & OpenWrite) == 0) return platform::FileMode::Read;  // "rb"
  const bool read = (modeBits & OpenRead) != 0, truncate = (modeBits & OpenTruncate) != 0;
  if (read && truncate) return platform::FileMode::TruncateRead;  // "w+b"
  if (truncate) return platform::FileMode::Truncate;              // "wb"
  return platform::FileMode::Update;                              // "r+b"
}

// Each public call reads the flag once, so one call never mixes the wide and the converted route,
// even if the flag is cleared meanwhile.
bool WideRoute() { return wideFileApi.load(); }

// Takes ownership of an opened file. A null file passes through as null, and when the stream
// cannot be allocated the file is closed here, so no handle is left open.
std::unique_ptr<FileStream> Adopt(platform::File* file) {
  if (file == nullptr) return nullptr;
  std::unique_ptr<FileStream> stream(new (std::nothrow) FileStream(file));
  if (stream == nullptr) platform::CloseFile(file);
  return stream;
}

}  // namespace

std::unique_ptr<char[]> WideToAnsi(const char16_t* path) {
  std::string ansi;
  if (!platform::PathToAnsi(path, ansi)) return nullptr;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[ansi.size() + 1]);
  // Copies the terminating zero too, hence size plus one; a failed allocation returns null, as a
  // failed conversion does.
  if (copy != nullptr) std::memcpy(copy.get(), ansi.c_str(), ansi.size() + 1);
  return copy;
}

std::unique_ptr<FileStream> OpenFileStream(const char16_t* path, uint32_t modeBits) {
  const platform::FileMode mode = ModeOf(modeBits);
  if (WideRoute()) return Adopt(platform::OpenFileWide(path, mode));
  const std::unique_ptr<char[]> ansi = WideToAnsi(path);
  return ansi == nullptr ? nullptr : Adopt(platform::OpenFileNarrow(ansi.get(), mode));
}

int GetFileStatus(const char16_t* path, platform::FileStatus& status) {
  status = platform::FileStatus{};
  int result = -1;
  if (WideRoute()) {
    result = platform::GetFileStatusWide(path, status);
  } else if (const std::unique_ptr<char[]> ansi = WideToAnsi(path)) {
    result = platform::GetFileStatusNarrow(ansi.get(), status);
  }
  // Any non-zero result, including the -1 left by a path that did not convert, empties status and
  // sets size -1. A positive platform result such as 2 is returned as -1, and a negative one as it
  // is.
  if (result != 0) {
    status = platform::FileStatus{};
    status.size = -1;
    return result < 0 ? result : -1;
  }
  return 0;
}

int TestFileAccess(const char16_t* path, int mode) {
  // Only bit 2 is looked at: mode 6 asks for write access, while mode 0 or 4 asks only whether the
  // name exists.
  const bool write = (mode & 2) != 0;
  if (WideRoute()) return write ? platform::TestWriteAccessWide(path) : platform::TestExistsWide(path);
  const std::unique_ptr<char[]> ansi = WideToAnsi(path);
  if (ansi == nullptr) return -1;
  return write ? platform::TestWriteAccessNarrow(ansi.get()) : platform::TestExistsNarrow(ansi.get());
}

bool FileExists(const char16_t* path) { return TestFileAccess(path, 0) == 0; }

bool FinalPath(const char16_t* path, std::u16string& final) {
  if (WideRoute()) return platform::FinalPathWide(path, final);
  const std::unique_ptr<char[]> ansi = WideToAnsi(path);
  std::string finalAnsi;
  return ansi != nullptr && platform::FinalPathNarrow(ansi.get(), finalAnsi) &&
         platform::PathFromAnsi(finalAnsi.c_str(), final);
}

std::unique_ptr<FileStream> CreateFileBeside(const char16_t* path, std::u16string& created) {
  if (WideRoute()) return Adopt(platform::CreateFileBesideWide(path, created));
  const std::unique_ptr<char[]> ansi = WideToAnsi(path);
  if (ansi == nullptr) return nullptr;
  std::string createdAnsi;
  platform::File* file = platform::CreateFileBesideNarrow(ansi.get(), createdAnsi);
  if (file == nullptr) return nullptr;
  std::u16string name;
  // A created name that cannot be converted back could not be handed to the caller, so the new
  // file is closed and removed instead of being left beside path.
  if (!platform::PathFromAnsi(createdAnsi.c_str(), name)) {
    platform::CloseFile(file);
    platform::RemoveFileNarrow(createdAnsi.c_str());
    return nullptr;
  }
  std::unique_ptr<FileStream> stream = Adopt(file);
  // Adopt has already closed the file on failure; only the name is left to remove.
  if (stream == nullptr) {
    platform::RemoveFileNarrow(createdAnsi.c_str());
    return nullptr;
  }
  // created is set only once the stream exists, so on this route a failed call leaves it
  // untouched.
  created = std::move(name);
  return stream;
}

bool ReplaceFile(const char16_t* replacement, const char16_t* target) {
  if (WideRoute()) return platform::ReplaceFileWide(replacement, target);
  const std::unique_ptr<char[]> from = WideToAnsi(replacement), to = WideToAnsi(target);
  // Both paths are converted before either is used; if either fails the call is false.
  return from != nullptr && to != nullptr && platform::ReplaceFileNarrow(from.get(), to.get());
}

bool RemoveFile(const char16_t* path) {
  if (WideRoute()) return platform::RemoveFileWide(path);
  const std::unique_ptr<char[]> ansi = WideToAnsi(path);
  return ansi != nullptr && platform::RemoveFileNarrow(ansi.get());
}

void RemoveLeftoversBeside(const char16_t* path) {
  if (WideRoute()) return platform::RemoveLeftoversBesideWide(path);
  if (const std::unique_ptr<char[]> ansi = WideToAnsi(path)) platform::RemoveLeftoversBesideNarrow(ansi.get());
}
