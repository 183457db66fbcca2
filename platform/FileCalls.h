// The file calls that a layer may stand in front of, as a test file system
// wraps the real one to fail a write as a full disk would: every call that
// opens, reads, changes, moves or removes a file, or reports its status,
// so that each step of a save can be failed. The calls of Platform.h with
// these names go through the table in force; the system's own calls never
// ask anyone before they go to the system. Queries that only choose a
// route (whether a name exists, where its links lead, the folder for
// temporary files) and the change lock stay outside.
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct FileCalls {
  File* (*openWide)(const char16_t* path, FileMode mode);
  File* (*openNarrow)(const char* path, FileMode mode);
  File* (*createBesideWide)(const char16_t* path, std::u16string& created);
  File* (*createBesideNarrow)(const char* path, std::string& created);
  int64_t (*read)(File* file, void* buffer, size_t size);
  bool (*write)(File* file, const void* buffer, size_t size);
  Reservation (*reserve)(File* file, uint64_t length);
  bool (*replaceWide)(const char16_t* replacement, const char16_t* target);
  bool (*replaceNarrow)(const char* replacement, const char* target);
  // Where the next write to the file lands; -1 when it cannot be told.
  // Only a wrapping layer asks, to know what a write would reach.
  int64_t (*position)(File* file);
  bool (*seek)(File* file, uint64_t position);
  bool (*sync)(File* file);
  bool (*setLength)(File* file, uint64_t length);
  int64_t (*length)(File* file);
  // Closes the file whatever it reports: the file is gone either way.
  bool (*close)(File* file);
  bool (*removeWide)(const char16_t* path);
  bool (*removeNarrow)(const char* path);
  int (*statusWide)(const char16_t* path, FileStatus& status);
  int (*statusNarrow)(const char* path, FileStatus& status);
};

// The system's own calls, for a wrapping layer to pass on to.
extern const FileCalls systemFileCalls;

// Puts calls in force for every file call of the process; null puts the
// system's own back. The table must outlive every call that may still be
// running through it.
void UseFileCalls(const FileCalls* calls);

}  // namespace platform
