// The calls of Platform.h that a wrapping layer may stand in front of.
#include "platform/FileCalls.h"

#include <atomic>

namespace platform {

namespace {

// The table in force starts as the system's own, so any file call made before UseFileCalls goes
// straight to the system; it is never null, since UseFileCalls puts the system's table back for
// null.
std::atomic<const FileCalls*> callsInForce{&systemFileCalls};

// The acquire load pairs with the release store in UseFileCalls: a caller that sees a new table
// also sees the pointers written into it before it was put in force.
const FileCalls& Calls() { return *callsInForce.load(std::memory_order_acquire); }

}  // namespace

void UseFileCalls(const FileCalls* calls) {
  // A table put in force while other threads are inside a call does not stop those calls; they
  // finish through the table they loaded.
  callsInForce.store(calls == nullptr ? &systemFileCalls : calls, std::memory_order_release);
}

// Each forwarding call loads the table once at its start and never caches it, so a switch counts
// from the next call on.
File* OpenFileWide(const char16_t* path, FileMode mode) { return Calls().openWide(path, mode); }
File* OpenFileNarrow(const char* path, FileMode mode) { return Calls().openNarrow(path, mode); }

File* CreateFileBesideWide(const char16_t* path, std::u16string& created) {
  return Calls().createBesideWide(path, created);
}

File* CreateFileBesideNarrow(const char* path, std::string& created) {
  return Calls().createBesideNarrow(path, created);
}

int64_t ReadFile(File* file, void* buffer, size_t size) { return Calls().read(file, buffer, size); }
bool WriteFile(File* file, const void* buffer, size_t size) { return Calls().write(file, buffer, size); }
Reservation ReserveFile(File* file, uint64_t length) { return Calls().reserve(file, length); }

bool ReplaceFileWide(const char16_t* replacement, const char16_t* target) {
  return Calls().replaceWide(replacement, target);
}

bool ReplaceFileNarrow(const char* replacement, const char* target) {
  return Calls().replaceNarrow(replacement, target);
}

bool SeekFile(File* file, uint64_t position) { return Calls().seek(file, position); }
bool SyncFile(File* file) { return Calls().sync(file); }
bool SetFileLength(File* file, uint64_t length) { return Calls().setLength(file, length); }
int64_t FileLength(File* file) { return Calls().length(file); }
bool CloseFile(File* file) { return Calls().close(file); }
bool RemoveFileWide(const char16_t* path) { return Calls().removeWide(path); }
bool RemoveFileNarrow(const char* path) { return Calls().removeNarrow(path); }
int GetFileStatusWide(const char16_t* path, FileStatus& status) { return Calls().statusWide(path, status); }
int GetFileStatusNarrow(const char* path, FileStatus& status) { return Calls().statusNarrow(path, status); }

}  // namespace platform
