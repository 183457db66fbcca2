// A layer in front of the platform's file calls that fails them as a test
// asks, the same on every platform. A byte limit, once used up, fails every
// later call of its kind until it is switched off, as a full disk or a
// broken medium keeps failing. While nothing is asked for, the layer is not
// in force and the file calls go straight to the system.
#include "tests/platform/FileFailures.h"

#include "platform/FileCalls.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <string>

namespace platform::failures {

namespace {

const FileCalls& system = systemFileCalls;

std::atomic<bool> openFails{false};
std::atomic<bool> replaceFails{false};
std::atomic<int64_t> readsLeft{-1};
std::atomic<int64_t> writesLeft{-1};
std::atomic<int64_t> diskFullAt{-1};
std::atomic<bool> reserveUnsupported{false};
// Set before the layer is put in force and cleared after it is taken away.
std::u16string refusedWide;
std::string refusedNarrow;

constexpr size_t callKinds = std::size(everyFileCall);
std::array<std::atomic<int64_t>, callKinds> callCounts{};
// The kind of call that fails, and the count at which it does.
std::atomic<int> failingCall{-1};
std::atomic<int64_t> failingCount{0};

// Counts the call; true when it is the one asked to fail.
bool Fails(FileCall call) {
  const auto kind = static_cast<size_t>(call);
  const int64_t count = ++callCounts[kind];
  return failingCall.load() == static_cast<int>(kind) && count == failingCount.load();
}

bool Refused(const char16_t* path) { return !refusedWide.empty() && refusedWide == path; }
bool Refused(const char* path) { return !refusedNarrow.empty() && refusedNarrow == path; }

// Lowers size to what may still pass; false when the call must fail at once
// because the limit is used up.
bool Limit(std::atomic<int64_t>& left, size_t& size) {
  const int64_t bytes = left.load();
  if (bytes < 0) return true;
  if (bytes == 0) return false;
  if (static_cast<uint64_t>(bytes) < size) size = static_cast<size_t>(bytes);
  return true;
}

void Count(std::atomic<int64_t>& left, size_t moved) {
  int64_t bytes = left.load();
  while (bytes > 0) {
    const int64_t rest = bytes - static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(bytes), moved));
    if (left.compare_exchange_weak(bytes, rest)) return;
  }
}

// Lowers size to what a write at position may still put on a full disk.
void LimitToDisk(uint64_t position, size_t& size) {
  const int64_t full = diskFullAt.load();
  if (full < 0) return;
  const uint64_t room = position < static_cast<uint64_t>(full) ? static_cast<uint64_t>(full) - position : 0;
  if (room < size) size = static_cast<size_t>(room);
}

template <class Char>
File* Open(File* (*open)(const Char*, FileMode), const Char* path, FileMode mode) {
  if (Fails(FileCall::Open)) return nullptr;
  if (path != nullptr && openFails.exchange(false)) return nullptr;
  return open(path, mode);
}

File* OpenWide(const char16_t* path, FileMode mode) { return Open(system.openWide, path, mode); }
File* OpenNarrow(const char* path, FileMode mode) { return Open(system.openNarrow, path, mode); }

template <class Char>
File* CreateBeside(File* (*create)(const Char*, std::basic_string<Char>&), const Char* path,
                   std::basic_string<Char>& created) {
  if (Fails(FileCall::CreateBeside)) return nullptr;
  if (path != nullptr && (Refused(path) || openFails.exchange(false))) return nullptr;
  return create(path, created);
}

File* CreateBesideWide(const char16_t* path, std::u16string& created) {
  return CreateBeside(system.createBesideWide, path, created);
}

File* CreateBesideNarrow(const char* path, std::string& created) {
  return CreateBeside(system.createBesideNarrow, path, created);
}

int64_t Read(File* file, void* buffer, size_t size) {
  if (Fails(FileCall::Read) || file == nullptr) return -1;
  if (!Limit(readsLeft, size)) return -1;
  const int64_t count = system.read(file, buffer, size);
  if (count > 0) Count(readsLeft, static_cast<size_t>(count));
  return count;
}

// A write that is cut short writes what may pass and reports failure.
bool Write(File* file, const void* buffer, size_t size) {
  if (Fails(FileCall::Write) || file == nullptr) return false;
  size_t allowed = size;
  if (!Limit(writesLeft, allowed)) return false;
  if (const int64_t position = system.position(file); position >= 0)
    LimitToDisk(static_cast<uint64_t>(position), allowed);
  const bool written = allowed == 0 || system.write(file, buffer, allowed);
  if (written) Count(writesLeft, allowed);
  return written && allowed == size;
}

Reservation Reserve(File* file, uint64_t length) {
  if (Fails(FileCall::Reserve)) return Reservation::NoSpace;
  if (file != nullptr) {
    if (reserveUnsupported.load()) return Reservation::Unsupported;
    const int64_t full = diskFullAt.load();
    if (full >= 0 && length > static_cast<uint64_t>(full)) return Reservation::NoSpace;
  }
  return system.reserve(file, length);
}

template <class Char>
bool Replace(bool (*replace)(const Char*, const Char*), const Char* replacement, const Char* target) {
  if (Fails(FileCall::Replace)) return false;
  if (replacement != nullptr && target != nullptr && replaceFails.exchange(false)) return false;
  return replace(replacement, target);
}

bool ReplaceWide(const char16_t* replacement, const char16_t* target) {
  return Replace(system.replaceWide, replacement, target);
}

bool ReplaceNarrow(const char* replacement, const char* target) {
  return Replace(system.replaceNarrow, replacement, target);
}

int64_t Position(File* file) { return system.position(file); }

bool Seek(File* file, uint64_t position) { return !Fails(FileCall::Seek) && system.seek(file, position); }
bool Sync(File* file) { return !Fails(FileCall::Sync) && system.sync(file); }
bool SetLength(File* file, uint64_t length) { return !Fails(FileCall::SetLength) && system.setLength(file, length); }
int64_t Length(File* file) { return Fails(FileCall::Length) ? -1 : system.length(file); }

// The file is closed either way, as the system's close does.
bool Close(File* file) {
  const bool fails = Fails(FileCall::Close);
  return system.close(file) && !fails;
}

bool RemoveWide(const char16_t* path) { return !Fails(FileCall::Remove) && system.removeWide(path); }
bool RemoveNarrow(const char* path) { return !Fails(FileCall::Remove) && system.removeNarrow(path); }

template <class Char>
int Status(int (*status)(const Char*, FileStatus&), const Char* path, FileStatus& result) {
  if (!Fails(FileCall::Status)) return status(path, result);
  result = FileStatus{};
  result.size = -1;
  return -1;
}

int StatusWide(const char16_t* path, FileStatus& status) { return Status(system.statusWide, path, status); }
int StatusNarrow(const char* path, FileStatus& status) { return Status(system.statusNarrow, path, status); }

const FileCalls failingCalls{OpenWide,   OpenNarrow,   CreateBesideWide, CreateBesideNarrow, Read,
                             Write,      Reserve,      ReplaceWide,      ReplaceNarrow,      Position,
                             Seek,       Sync,         SetLength,        Length,             Close,
                             RemoveWide, RemoveNarrow, StatusWide,       StatusNarrow};

constexpr const char* callNames[] = {"open",     "create beside", "read",  "write", "seek",    "length", "reserve",
                                     "set length", "sync",        "close", "replace", "remove", "status"};
static_assert(std::size(callNames) == callKinds);

// Set by the first failure asked for and left in force until Clear, so that
// no call sees a failure set without the layer in front of it.
void Arm() { UseFileCalls(&failingCalls); }

}  // namespace

void FailNextOpen() {
  Arm();
  openFails = true;
}

void FailReadAfter(int64_t bytes) {
  Arm();
  readsLeft = bytes < 0 ? -1 : bytes;
}

void FailWriteAfter(int64_t bytes) {
  Arm();
  writesLeft = bytes < 0 ? -1 : bytes;
}

void FailNextReplace() {
  Arm();
  replaceFails = true;
}

void FillDiskAt(int64_t length) {
  Arm();
  diskFullAt = length < 0 ? -1 : length;
}

void RefuseNewFilesBeside(const char16_t* target) {
  refusedWide = target;
  if (!PathToAnsi(target, refusedNarrow)) refusedNarrow.clear();
  Arm();
}

void FailReserveAsUnsupported() {
  Arm();
  reserveUnsupported = true;
}

const char* FileCallName(FileCall call) { return callNames[static_cast<size_t>(call)]; }

void CountFileCalls() { Arm(); }

int64_t FileCallCount(FileCall call) { return callCounts[static_cast<size_t>(call)].load(); }

void FailFileCall(FileCall call, int64_t occurrence) {
  failingCount = FileCallCount(call) + occurrence;
  failingCall = static_cast<int>(call);
  Arm();
}

void Clear() {
  UseFileCalls(nullptr);
  failingCall = -1;
  for (std::atomic<int64_t>& count : callCounts) count = 0;
  diskFullAt = -1;
  reserveUnsupported = false;
  openFails = false;
  replaceFails = false;
  readsLeft = -1;
  writesLeft = -1;
  refusedWide.clear();
  refusedNarrow.clear();
}

}  // namespace platform::failures
