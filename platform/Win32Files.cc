// Files by handle: the wide calls by the UTF-16 name, the 8-bit calls by
// the name in the ANSI code page. A folder does not open as a file here:
// CreateFile refuses it without the backup-semantics flag.
#define NOMINMAX
#include "platform/BesideName.h"
#include "platform/CreateBeside.h"
#include "platform/FileCalls.h"
#include "platform/FileStatusValues.h"
#include "platform/Platform.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace platform {

struct File {
  HANDLE handle;
};

namespace {

constexpr size_t transferLimit = size_t{1} << 30;
constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// The attributes that a replacement takes over from its target. Read-only
// stays out: such a target cannot be replaced, and a read-only leftover
// could not be removed.
constexpr DWORD inheritedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// FILETIME counts 100 ns from 1601; the status counts nanoseconds from 1970.
constexpr int64_t ticksBefore1970 = 116444736000000000;
constexpr int64_t ticksPerSecond = 10000000;

struct Access {
  DWORD access;
  DWORD disposition;
};

Access AccessFor(FileMode mode) {
  switch (mode) {
    case FileMode::Read:
      return {GENERIC_READ, OPEN_EXISTING};
    case FileMode::Update:
      return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING};
    case FileMode::Truncate:
      return {GENERIC_WRITE, CREATE_ALWAYS};
    case FileMode::TruncateRead:
      return {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS};
    case FileMode::CreateNew:
      break;
  }
  return {GENERIC_WRITE, CREATE_NEW};
}

const wchar_t* Wide(const char16_t* path) { return reinterpret_cast<const wchar_t*>(path); }

File* Adopt(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  File* file = new (std::nothrow) File{handle};
  if (file == nullptr) ::CloseHandle(handle);
  return file;
}

// A pipe, a console or another device opens by name as a file does, and a
// read from it may wait forever: only a file on a disk is taken.
File* AdoptDiskFile(HANDLE handle) {
  if (handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return nullptr;
  }
  return Adopt(handle);
}

bool NameTaken() {
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

int64_t FileTimeNanoseconds(const FILETIME& time) {
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  const int64_t since1970 = ticks > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                ? std::numeric_limits<int64_t>::max()
                                : static_cast<int64_t>(ticks) - ticksBefore1970;
  int64_t seconds = since1970 / ticksPerSecond, rest = since1970 % ticksPerSecond;
  if (rest < 0) {
    rest += ticksPerSecond;
    --seconds;
  }
  return StatusNanoseconds(seconds, rest * 100);
}

int FillStatus(BOOL found, const WIN32_FILE_ATTRIBUTE_DATA& data, FileStatus& status) {
  status = FileStatus{};
  if (!found) {
    status.size = -1;
    return -1;
  }
  status.size = StatusSize((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  status.modified = FileTimeNanoseconds(data.ftLastWriteTime);
  // What the C runtime reports: read and write, or read only.
  status.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  return 0;
}

int WriteAccess(DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? -1 : 0;
}

size_t WideCharLength(const char16_t* p) {
  return p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF ? 2 : 1;
}

// A trail byte of a double-byte code page may have the value of '\'.
size_t AnsiCharLength(const char* p) { return ::IsDBCSLeadByte(static_cast<BYTE>(p[0])) && p[1] != 0 ? 2 : 1; }

template <class Char>
bool IsSeparator(Char c) {
  return c == '\\' || c == '/' || c == ':';
}

}  // namespace

namespace {

// Another process may hold a name for a moment in a way that refuses us: a
// list being put in place refuses opens, and a list being read (which takes
// no lock) refuses its replace until the reader closes it. Such a refusal
// is waited out for a while, since either hold is brief; any other failure,
// and the last refusal, comes back with its error. A reader shares
// deletion, so that a replace need not wait for it where the system allows.
constexpr DWORD holdWaitMilliseconds = 2000;

template <class Attempt, class Done, class Held>
auto RetryWhileHeld(Attempt attempt, Done done, Held held) {
  const DWORD start = ::GetTickCount();
  DWORD pause = 1;
  for (;;) {
    auto result = attempt();
    if (done(result) || !held(::GetLastError()) || ::GetTickCount() - start >= holdWaitMilliseconds) return result;
    ::Sleep(pause);
    pause = pause < 16 ? pause * 2 : pause;
  }
}

template <class Open>
HANDLE OpenWaitingForReplace(Open open) {
  return RetryWhileHeld(
      open, [](HANDLE handle) { return handle != INVALID_HANDLE_VALUE; },
      [](DWORD error) { return error == ERROR_SHARING_VIOLATION; });
}

template <class Move>
bool MoveWaitingForReaders(Move move) {
  return RetryWhileHeld(move, [](bool moved) { return moved; }, [](DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
  });
}

DWORD SharingFor(FileMode mode) { return mode == FileMode::Read ? sharing | FILE_SHARE_DELETE : sharing; }

File* OpenWide(const char16_t* path, FileMode mode) {
  if (path == nullptr) return nullptr;
  const Access how = AccessFor(mode);
  return AdoptDiskFile(OpenWaitingForReplace([&] {
    return ::CreateFileW(Wide(path), how.access, SharingFor(mode), nullptr, how.disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  }));
}

File* OpenNarrow(const char* path, FileMode mode) {
  if (path == nullptr) return nullptr;
  const Access how = AccessFor(mode);
  return AdoptDiskFile(OpenWaitingForReplace([&] {
    return ::CreateFileA(path, how.access, SharingFor(mode), nullptr, how.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }));
}

int64_t Read(File* file, void* buffer, size_t size) {
  if (file == nullptr) return -1;
  size = std::min(size, transferLimit);
  DWORD count = 0;
  if (!::ReadFile(file->handle, buffer, static_cast<DWORD>(size), &count, nullptr)) return -1;
  return count;
}

bool Write(File* file, const void* buffer, size_t size) {
  if (file == nullptr) return false;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  size_t written = 0;
  while (written < size) {
    DWORD count = 0;
    const auto chunk = static_cast<DWORD>(std::min(size - written, transferLimit));
    if (!::WriteFile(file->handle, bytes + written, chunk, &count, nullptr) || count == 0) break;
    written += count;
  }
  return written == size;
}

int64_t Position(File* file) {
  LARGE_INTEGER position{};
  if (file == nullptr || !::SetFilePointerEx(file->handle, LARGE_INTEGER{}, &position, FILE_CURRENT)) return -1;
  return position.QuadPart;
}

bool Seek(File* file, uint64_t position) {
  if (file == nullptr || position > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  LONG high = static_cast<LONG>(position >> 32);
  ::SetLastError(NO_ERROR);
  const DWORD low = ::SetFilePointer(file->handle, static_cast<LONG>(position & 0xFFFFFFFFu), &high, FILE_BEGIN);
  return low != INVALID_SET_FILE_POINTER || ::GetLastError() == NO_ERROR;
}

int64_t Length(File* file) {
  LARGE_INTEGER length{};
  if (file == nullptr || !::GetFileSizeEx(file->handle, &length)) return -1;
  return length.QuadPart;
}

// Moves the end of the file and puts the file pointer back where it stood.
bool MoveEnd(HANDLE handle, uint64_t length) {
  LARGE_INTEGER current{}, end{};
  end.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(handle, LARGE_INTEGER{}, &current, FILE_CURRENT)) return false;
  const bool moved = ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
  ::SetFilePointerEx(handle, current, nullptr, FILE_BEGIN);
  return moved;
}

Reservation Reserve(File* file, uint64_t length) {
  if (file == nullptr || length > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Reservation::NoSpace;
  const int64_t current = Length(file);
  if (current < 0) return Reservation::NoSpace;
  // Setting the end allocates up to it, or fails while the disk is full.
  if (static_cast<uint64_t>(current) >= length) return Reservation::Made;
  return MoveEnd(file->handle, length) ? Reservation::Made : Reservation::NoSpace;
}

bool SetLength(File* file, uint64_t length) {
  return file != nullptr && length <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) &&
         MoveEnd(file->handle, length);
}

bool Sync(File* file) { return file != nullptr && ::FlushFileBuffers(file->handle); }

bool Close(File* file) {
  if (file == nullptr) return false;
  const bool closed = ::CloseHandle(file->handle);
  delete file;
  return closed;
}

int StatusWide(const char16_t* path, FileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return FillStatus(path != nullptr && ::GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data), data, status);
}

int StatusNarrow(const char* path, FileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return FillStatus(path != nullptr && ::GetFileAttributesExA(path, GetFileExInfoStandard, &data), data, status);
}

}  // namespace

int TestWriteAccessWide(const char16_t* path) {
  return path == nullptr ? -1 : WriteAccess(::GetFileAttributesW(Wide(path)));
}

int TestWriteAccessNarrow(const char* path) { return path == nullptr ? -1 : WriteAccess(::GetFileAttributesA(path)); }

namespace {

// Whether something is there, after GetFileAttributes: it may exist and
// still give no attributes, as a pipe or a device does, or a file that
// cannot be looked at.
int Exists(DWORD attributes) {
  if (attributes != INVALID_FILE_ATTRIBUTES) return 0;
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

int TestExistsWide(const char16_t* path) { return path == nullptr ? -1 : Exists(::GetFileAttributesW(Wide(path))); }

int TestExistsNarrow(const char* path) { return path == nullptr ? -1 : Exists(::GetFileAttributesA(path)); }

namespace {

HANDLE CreateNewHandle(const char16_t* name) {
  return ::CreateFileW(Wide(name), GENERIC_WRITE, sharing, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}
HANDLE CreateNewHandle(const char* name) {
  return ::CreateFileA(name, GENERIC_WRITE, sharing, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}
void Delete(const char16_t* name) { ::DeleteFileW(Wide(name)); }
void Delete(const char* name) { ::DeleteFileA(name); }

template <class Char>
File* CreateNew(const Char* name, bool& taken) {
  const HANDLE handle = CreateNewHandle(name);
  if (handle == INVALID_HANDLE_VALUE) {
    taken = NameTaken();
    return nullptr;
  }
  File* file = Adopt(handle);
  if (file == nullptr) Delete(name);
  return file;
}

}  // namespace

bool FinalPathWide(const char16_t* path, std::u16string& final) {
  if (path == nullptr) return false;
  try {
    const DWORD attributes = ::GetFileAttributesW(Wide(path));
    final = path;
    // Nothing answers there, but it may be a link to nothing yet, which only
    // an open follows (wine shows no such link at all): the caller writes
    // the new file in place, where there is no old content to keep safe.
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Systems before symbolic links to files lack the call, and need none.
    using FinalPathCall = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
    const auto finalPathCall = reinterpret_cast<FinalPathCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (finalPathCall == nullptr) return true;
    // Opening follows every link to the file at the end.
    const HANDLE handle = ::CreateFileW(Wide(path), 0, sharing | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    // A long name is asked for twice: the first answer is its length.
    wchar_t shortName[MAX_PATH];
    std::unique_ptr<wchar_t[]> longName;
    wchar_t* name = shortName;
    DWORD length = finalPathCall(handle, name, MAX_PATH, FILE_NAME_NORMALIZED);
    if (length >= MAX_PATH) {
      const DWORD capacity = length;
      longName.reset(new (std::nothrow) wchar_t[capacity]);
      name = longName.get();
      length = name == nullptr ? 0 : finalPathCall(handle, name, capacity, FILE_NAME_NORMALIZED);
      if (length >= capacity) length = 0;
    }
    ::CloseHandle(handle);
    if (length == 0) return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    final.assign(reinterpret_cast<const char16_t*>(name), length);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The systems of the 8-bit route have no symbolic links to files.
bool FinalPathNarrow(const char* path, std::string& final) {
  if (path == nullptr) return false;
  try {
    final = path;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

File* CreateBesideWide(const char16_t* path, std::u16string& created) {
  if (path == nullptr) return nullptr;
  return CreateBeside(path, created, WideCharLength, IsSeparator<char16_t>, CreateNew<char16_t>);
}

File* CreateBesideNarrow(const char* path, std::string& created) {
  if (path == nullptr) return nullptr;
  return CreateBeside(path, created, AnsiCharLength, IsSeparator<char>, CreateNew<char>);
}

bool ReplaceWide(const char16_t* replacement, const char16_t* target) {
  if (replacement == nullptr || target == nullptr) return false;
  // Windows has no permission bits; the new file took the folder's access
  // rules when it was created beside the target, as the target did.
  const DWORD attributes = ::GetFileAttributesW(Wide(target));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & inheritedAttributes) != 0)
    ::SetFileAttributesW(Wide(replacement), attributes & inheritedAttributes);
  return MoveWaitingForReaders([&] {
    return ::MoveFileExW(Wide(replacement), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

bool ReplaceNarrow(const char* replacement, const char* target) {
  if (replacement == nullptr || target == nullptr) return false;
  const DWORD attributes = ::GetFileAttributesA(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & inheritedAttributes) != 0)
    ::SetFileAttributesA(replacement, attributes & inheritedAttributes);
  if (MoveWaitingForReaders([&] {
        return ::MoveFileExA(replacement, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      }))
    return true;
  // The systems of the 8-bit route may lack MoveFileEx: there the old file
  // has to go first, and the replace is two steps.
  if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
  if (attributes != INVALID_FILE_ATTRIBUTES && !::DeleteFileA(target)) return false;
  return ::MoveFileA(replacement, target);
}

bool RemoveWide(const char16_t* path) { return path != nullptr && ::DeleteFileW(Wide(path)); }
bool RemoveNarrow(const char* path) { return path != nullptr && ::DeleteFileA(path); }

}  // namespace

const FileCalls systemFileCalls{OpenWide,   OpenNarrow, CreateBesideWide, CreateBesideNarrow, Read,
                                Write,      Reserve,    ReplaceWide,      ReplaceNarrow,      Position,
                                Seek,       Sync,       SetLength,        Length,             Close,
                                RemoveWide, RemoveNarrow, StatusWide,     StatusNarrow};

namespace {

struct WideFind {
  using Data = WIN32_FIND_DATAW;
  static HANDLE First(const std::u16string& pattern, Data& data) {
    return ::FindFirstFileW(Wide(pattern.c_str()), &data);
  }
  static BOOL Next(HANDLE find, Data& data) { return ::FindNextFileW(find, &data); }
  static std::u16string Name(const Data& data) { return reinterpret_cast<const char16_t*>(data.cFileName); }
  static void Remove(const std::u16string& path) { ::DeleteFileW(Wide(path.c_str())); }
};

struct NarrowFind {
  using Data = WIN32_FIND_DATAA;
  static HANDLE First(const std::string& pattern, Data& data) { return ::FindFirstFileA(pattern.c_str(), &data); }
  static BOOL Next(HANDLE find, Data& data) { return ::FindNextFileA(find, &data); }
  static std::string Name(const Data& data) { return data.cFileName; }
  static void Remove(const std::string& path) { ::DeleteFileA(path.c_str()); }
};

template <class Find, class Char, class CharLength>
void RemoveLeftovers(const Char* path, CharLength charLength) {
  if (path == nullptr) return;
  try {
    const BesideParts<Char> parts = SplitBeside(path, charLength, IsSeparator<Char>);
    if (parts.cut) return;
    std::basic_string<Char> pattern = parts.folder + parts.stem;
    for (const char c : {'*', '.', 't', 'm', 'p'}) pattern += static_cast<Char>(c);
    typename Find::Data data{};
    const HANDLE find = Find::First(pattern, data);
    if (find == INVALID_HANDLE_VALUE) return;
    std::vector<std::basic_string<Char>> leftovers;
    do {
      const DWORD notFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
      std::basic_string<Char> name = Find::Name(data);
      if ((data.dwFileAttributes & notFile) == 0 && IsBesideName(name, parts.stem))
        leftovers.push_back(parts.folder + name);
    } while (Find::Next(find, data));
    ::FindClose(find);
    for (const auto& leftover : leftovers) Find::Remove(leftover);
  } catch (const std::exception&) {
  }
}

}  // namespace

void RemoveLeftoversBesideWide(const char16_t* path) { RemoveLeftovers<WideFind>(path, WideCharLength); }

void RemoveLeftoversBesideNarrow(const char* path) { RemoveLeftovers<NarrowFind>(path, AnsiCharLength); }

}  // namespace platform
