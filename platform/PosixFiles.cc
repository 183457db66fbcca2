// Files by descriptor. Both routes of every call end in the same UTF-8 name:
// the wide one converts its UTF-16 name first (PathToAnsi), strictly.
#include "platform/BesideName.h"
#include "platform/CreateBeside.h"
#include "platform/FileCalls.h"
#include "platform/FileStatusValues.h"
#include "platform/Platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace platform {

struct File {
  int descriptor;
};

namespace {

// One system call moves at most this much; the callers loop or take a
// short count.
constexpr size_t transferLimit = size_t{1} << 30;
// Mode bits without the file type; umask applies to new files.
constexpr mode_t modeBits = 07777;
constexpr mode_t newFileMode = 0666;
// The kernel's own limits for following links and for a path.
constexpr int linkHopLimit = 40;
constexpr size_t pathByteLimit = 4096;

int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::Read:
      return O_RDONLY;
    case FileMode::Update:
      return O_RDWR;
    case FileMode::Truncate:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case FileMode::TruncateRead:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileMode::CreateNew:
      break;
  }
  return O_WRONLY | O_CREAT | O_EXCL;
}

int OpenDescriptor(const char* path, int flags) {
  int descriptor;
  do descriptor = ::open(path, flags | O_CLOEXEC, newFileMode);
  while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Opening a FIFO for reading blocks until a writer comes, and a device may
// be a terminal: both are opened without waiting and without becoming the
// controlling terminal, and refused by the type of what was opened, so
// nothing can swap the name between a check and the open.
int OpenRegularFile(const char* path, int flags) {
  const int descriptor = OpenDescriptor(path, flags | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return -1;
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  // Reads and writes of the file itself wait as usual.
  const int statusFlags = ::fcntl(descriptor, F_GETFL);
  if (statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

File* Adopt(int descriptor) {
  File* file = new (std::nothrow) File{descriptor};
  if (file == nullptr) ::close(descriptor);
  return file;
}

// Units of the UTF-8 character at p: its lead byte and the continuation
// bytes that follow, so that a cut never splits a sequence.
size_t Utf8CharLength(const char* p) {
  size_t length = 1;
  while (length < 4 && (static_cast<unsigned char>(p[length]) & 0xC0) == 0x80) ++length;
  return length;
}

bool IsSlash(char c) { return c == '/'; }

// A rename is durable only once the folder that holds the name is.
// The rename has happened by then, so this cannot fail the replace.
void SyncFolderOf(const char* path) {
  try {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash == nullptr ? "." : std::string(path, slash == path ? 1 : slash - path);
    const int descriptor = OpenDescriptor(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
  } catch (const std::bad_alloc&) {
  }
}

File* CreateNew(const char* name, bool& taken) {
  const int descriptor = OpenDescriptor(name, OpenFlags(FileMode::CreateNew));
  if (descriptor < 0) {
    taken = errno == EEXIST;
    return nullptr;
  }
  File* file = Adopt(descriptor);
  if (file == nullptr) ::unlink(name);
  return file;
}

}  // namespace

namespace {

File* OpenNarrow(const char* path, FileMode mode) {
  if (path == nullptr) return nullptr;
  // A folder, a FIFO, a socket or a device is no file to the engine.
  const int descriptor = OpenRegularFile(path, OpenFlags(mode));
  return descriptor < 0 ? nullptr : Adopt(descriptor);
}

File* OpenWide(const char16_t* path, FileMode mode) {
  std::string name;
  return PathToAnsi(path, name) ? OpenNarrow(name.c_str(), mode) : nullptr;
}

int64_t Read(File* file, void* buffer, size_t size) {
  if (file == nullptr) return -1;
  size = std::min(size, transferLimit);
  ssize_t count;
  do count = ::read(file->descriptor, buffer, size);
  while (count < 0 && errno == EINTR);
  return count < 0 ? -1 : count;
}

bool Write(File* file, const void* buffer, size_t size) {
  if (file == nullptr) return false;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  size_t written = 0;
  while (written < size) {
    const ssize_t count = ::write(file->descriptor, bytes + written, std::min(size - written, transferLimit));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
  return written == size;
}

int64_t Position(File* file) {
  if (file == nullptr) return -1;
  const off_t position = ::lseek(file->descriptor, 0, SEEK_CUR);
  return position < 0 ? -1 : static_cast<int64_t>(position);
}

bool Seek(File* file, uint64_t position) {
  if (file == nullptr || position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::lseek(file->descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

int64_t Length(File* file) {
  struct stat status;
  if (file == nullptr || ::fstat(file->descriptor, &status) != 0) return -1;
  return static_cast<int64_t>(status.st_size);
}

Reservation Reserve(File* file, uint64_t length) {
  if (file == nullptr || length > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return Reservation::NoSpace;
  if (length == 0) return Reservation::Made;
  int error;
#ifdef __linux__
  // Blocks only: a save killed before it writes leaves the file as it was.
  do error = ::fallocate(file->descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0 ? 0 : errno;
  while (error == EINTR);
#else
  do error = ::posix_fallocate(file->descriptor, 0, static_cast<off_t>(length));
  while (error == EINTR);
#endif
  if (error == 0) return Reservation::Made;
  return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL ? Reservation::Unsupported : Reservation::NoSpace;
}

bool SetLength(File* file, uint64_t length) {
  if (file == nullptr || length > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  int result;
  do result = ::ftruncate(file->descriptor, static_cast<off_t>(length));
  while (result != 0 && errno == EINTR);
  return result == 0;
}

bool Sync(File* file) { return file != nullptr && ::fsync(file->descriptor) == 0; }

bool Close(File* file) {
  if (file == nullptr) return false;
  // The descriptor is gone even when close reports an error (EINTR too).
  const bool closed = ::close(file->descriptor) == 0;
  delete file;
  return closed;
}

int StatusNarrow(const char* path, FileStatus& status) {
  status = FileStatus{};
  struct stat system;
  if (path == nullptr || ::stat(path, &system) != 0) {
    status.size = -1;
    return -1;
  }
  status.size = StatusSize(static_cast<uint64_t>(system.st_size));
  status.modified = StatusNanoseconds(system.st_mtim.tv_sec, system.st_mtim.tv_nsec);
  status.mode = system.st_mode & modeBits;
  return 0;
}

int StatusWide(const char16_t* path, FileStatus& status) {
  std::string name;
  if (PathToAnsi(path, name)) return StatusNarrow(name.c_str(), status);
  status = FileStatus{};
  status.size = -1;
  return -1;
}

}  // namespace

int TestWriteAccessNarrow(const char* path) {
  struct stat system;
  if (path == nullptr || ::stat(path, &system) != 0) return -1;
  // The analogue of the read-only attribute, which holds for root too.
  if ((system.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return -1;
  return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0 ? 0 : -1;
}

int TestWriteAccessWide(const char16_t* path) {
  std::string name;
  return PathToAnsi(path, name) ? TestWriteAccessNarrow(name.c_str()) : -1;
}

int TestExistsNarrow(const char* path) {
  struct stat system;
  return path != nullptr && ::stat(path, &system) == 0 ? 0 : -1;
}

int TestExistsWide(const char16_t* path) {
  std::string name;
  return PathToAnsi(path, name) ? TestExistsNarrow(name.c_str()) : -1;
}

bool FinalPathNarrow(const char* path, std::string& final) {
  if (path == nullptr) return false;
  try {
    std::string current = path;
    for (int hop = 0; hop <= linkHopLimit; ++hop) {
      struct stat status;
      // The end of the chain: a file, a folder, or nothing yet.
      if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        final = std::move(current);
        return true;
      }
      char target[pathByteLimit];
      const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
      if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return false;
      // A relative link is read from the folder that holds it.
      std::string next;
      if (target[0] != '/') {
        const size_t slash = current.rfind('/');
        if (slash != std::string::npos) next.assign(current, 0, slash + 1);
      }
      next.append(target, static_cast<size_t>(length));
      if (next.size() >= pathByteLimit) return false;
      current = std::move(next);
    }
  } catch (const std::bad_alloc&) {
  }
  return false;
}

bool FinalPathWide(const char16_t* path, std::u16string& final) {
  std::string name, finalName;
  return PathToAnsi(path, name) && FinalPathNarrow(name.c_str(), finalName) &&
         PathFromAnsi(finalName.c_str(), final);
}

namespace {

File* CreateBesideNarrow(const char* path, std::string& created) {
  if (path == nullptr) return nullptr;
  return CreateBeside(path, created, Utf8CharLength, IsSlash, CreateNew);
}

File* CreateBesideWide(const char16_t* path, std::u16string& created) {
  std::string name, createdName;
  if (!PathToAnsi(path, name)) return nullptr;
  File* file = CreateBesideNarrow(name.c_str(), createdName);
  if (file != nullptr && !PathFromAnsi(createdName.c_str(), created)) {
    Close(file);
    ::unlink(createdName.c_str());
    return nullptr;
  }
  return file;
}

bool ReplaceNarrow(const char* replacement, const char* target) {
  if (replacement == nullptr || target == nullptr) return false;
  struct stat system;
  if (::stat(target, &system) == 0) {
    if (::chmod(replacement, system.st_mode & modeBits) != 0) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  if (::rename(replacement, target) != 0) return false;
  SyncFolderOf(target);
  return true;
}

bool ReplaceWide(const char16_t* replacement, const char16_t* target) {
  std::string from, to;
  return PathToAnsi(replacement, from) && PathToAnsi(target, to) && ReplaceNarrow(from.c_str(), to.c_str());
}

bool RemoveNarrow(const char* path) { return path != nullptr && ::unlink(path) == 0; }

bool RemoveWide(const char16_t* path) {
  std::string name;
  return PathToAnsi(path, name) && RemoveNarrow(name.c_str());
}

}  // namespace

const FileCalls systemFileCalls{OpenWide,   OpenNarrow, CreateBesideWide, CreateBesideNarrow, Read,
                                Write,      Reserve,    ReplaceWide,      ReplaceNarrow,      Position,
                                Seek,       Sync,       SetLength,        Length,             Close,
                                RemoveWide, RemoveNarrow, StatusWide,     StatusNarrow};

void RemoveLeftoversBesideNarrow(const char* path) {
  if (path == nullptr) return;
  try {
    const BesideParts<char> parts = SplitBeside(path, Utf8CharLength, IsSlash);
    if (parts.cut) return;
    const std::string folder = parts.folder.empty() ? "." : parts.folder;
    const int folderDescriptor = OpenDescriptor(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor < 0) return;
    DIR* entries = ::fdopendir(folderDescriptor);
    if (entries == nullptr) {
      ::close(folderDescriptor);
      return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
      const std::string name = entry->d_name;
      struct stat status;
      if (IsBesideName(name, parts.stem) && ::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(status.st_mode))
        leftovers.push_back(name);
    }
    for (const std::string& name : leftovers) ::unlinkat(folderDescriptor, name.c_str(), 0);
    ::closedir(entries);
  } catch (const std::bad_alloc&) {
  }
}

void RemoveLeftoversBesideWide(const char16_t* path) {
  std::string name;
  if (PathToAnsi(path, name)) RemoveLeftoversBesideNarrow(name.c_str());
}

}  // namespace platform
