// The one interface between the engine and the operating system. Each
// platform implements it in its own files (Posix*.cc, Win32*.cc); nothing
// else in the tree includes a system header for these services.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The waits behind a ReaderWriterLock, which keeps its counters in one
// atomic word of its own: a thread that the word keeps out sleeps here
// while the word still holds the value it saw, and a thread that changes
// the word in a way that may let a sleeper in wakes them all. A wake may
// also come without a change; the sleeper then looks at the word again.
struct LockState;

// Raises std::bad_alloc when no memory is left.
LockState* CreateLockState();
void DestroyLockState(LockState* state);
// Returns at once when the word no longer holds seen. False when the wait
// failed.
bool WaitForLockChange(LockState* state, const std::atomic<uint32_t>& word, uint32_t seen);
// The caller has changed the word first.
void WakeLockWaiters(LockState* state, std::atomic<uint32_t>& word);

// Whether the first byte at p can be read (or read and written back) right
// now, without ending the process when it cannot. Null is never accessible.
bool IsReadable(const void* p);
bool IsWritable(void* p);

// Several probes at the price of one: the index of the first region that
// fails its probe, or count when all pass. A write probe writes back the
// byte it read.
struct MemoryProbe {
  const void* p;
  bool write;
};
size_t FirstInaccessible(const MemoryProbe* probes, size_t count);

// The probes of one export call, made batch by batch as the call reads the
// pointers it is given. What a probe of the call has proved stands for the
// rest of it, since the host must not change what it has lent a call
// while the call runs: on POSIX a region on a page already proved (for
// writing, where it is to be written) needs no second proof, and the
// calling thread's stack is learnt once.
class CallProbes {
 public:
  CallProbes();
  // As FirstInaccessible, for the call's next regions. Inline for the
  // regions on the caller's stack, which are the whole of many a batch.
  size_t FirstInaccessible(const MemoryProbe* probes, size_t count) {
    // One compare a region: below stackLow the difference wraps past the size.
    // A batch's count is known where it is made, so the loop unrolls there.
#pragma GCC unroll 8
    for (size_t i = 0; i < count; ++i)
      if (reinterpret_cast<uintptr_t>(probes[i].p) - stackLow >= stackHigh - stackLow)
        return ProveFrom(probes, count, i);
    return count;
  }

 private:
  // The same from the region at index first on, which lies off the stack.
  size_t ProveFrom(const MemoryProbe* probes, size_t count, size_t first);

  struct ProvedPage {
    uintptr_t page;
    bool writable;
  };
  uintptr_t stackLow = 0;
  uintptr_t stackHigh = 0;
  ProvedPage proved[8];
  size_t provedCount = 0;
};

// True on the NT family of Windows, which has the wide file calls.
bool IsNtFamily();

// ---- Code pages

enum class CodePage { Ansi, Oem, Windows1252 };

// One byte to one UTF-16 unit; false when the byte does not convert to
// exactly one unit.
bool ByteToUnit(CodePage page, uint8_t byte, char16_t& unit);
// One unit to one byte, with the code page's best fit or its default
// character; exact is false when either was needed.
uint8_t UnitToByte(CodePage page, char16_t unit, bool& exact);

// ---- Files
//
// Every file call has two routes: by the UTF-16 name ("wide") or by the name
// in the ANSI code page ("narrow"). On Windows these are the wide and the
// 8-bit system calls; on Linux both end in the same UTF-8 name.

// The path in the ANSI code page (on Linux: strict UTF-8; a lone surrogate
// fails); false when it cannot be converted or needs more than 4096 bytes
// with its terminator.
bool PathToAnsi(const char16_t* path, std::string& ansi);
// The way back, as strict: false for bytes that are no name in the code page.
bool PathFromAnsi(const char* ansi, std::u16string& path);

// The full name of path (on POSIX with its links resolved; a name that
// does not exist yet in a folder that does is joined to the folder's),
// for telling files apart across processes whatever their current folder;
// false when it cannot be made.
bool FullPathWide(const char16_t* path, std::u16string& full);
bool FullPathNarrow(const char* path, std::string& full);
// The user's folder for temporary files, ending in its separator; false
// when there is none.
bool TemporaryFolderWide(std::u16string& folder);

// An open file. Reads and writes are unbuffered system calls.
struct File;

enum class FileMode {
  Read,          // existing file, read only
  Update,        // existing file, read and write from the start
  Truncate,      // created or emptied, write only
  TruncateRead,  // created or emptied, read and write
  CreateNew,     // created, failing when the name exists; write only
};

// Null when the file cannot be opened: missing, no permission, or anything
// but a regular file (a folder, a FIFO, a socket, a device). Such a name
// is never waited on or read from.
File* OpenFileWide(const char16_t* path, FileMode mode);
File* OpenFileNarrow(const char* path, FileMode mode);
// Bytes read, 0 at the end, -1 when reading failed.
int64_t ReadFile(File* file, void* buffer, size_t size);
// True when every byte was written.
bool WriteFile(File* file, const void* buffer, size_t size);
// Moves to an absolute byte position.
bool SeekFile(File* file, uint64_t position);
// Makes what was written durable.
bool SyncFile(File* file);
// True when the file was closed without an error.
bool CloseFile(File* file);

struct FileStatus {
  int32_t size;      // bytes, -1 when the status could not be read; INT32_MIN from 2 GiB on
  int64_t modified;  // last modification, in nanoseconds since 1970
  uint32_t mode;     // the mode bits without the file type (Windows: 0444 read-only, else 0666)
};

// 0, or negative when the status cannot be read; the record is cleared
// first and its size is -1 on failure.
int GetFileStatusWide(const char16_t* path, FileStatus& status);
int GetFileStatusNarrow(const char* path, FileStatus& status);
// 0 when the file exists and may be written, -1 otherwise. A file without
// any write permission bit counts as read-only (as the read-only attribute
// does on Windows), whoever asks.
int TestWriteAccessWide(const char16_t* path);
int TestWriteAccessNarrow(const char* path);
// 0 when the file exists (for any access), -1 otherwise. Something that
// exists but is no file (a pipe, a device) counts as existing.
int TestExistsWide(const char16_t* path);
int TestExistsNarrow(const char* path);

// The name that path leads to through symbolic links, followed to the end
// of their chain, which need not exist yet; path itself when it is no link.
// A save writes there, so that a link stays a link and its target gets the
// content. False when the chain cannot be followed to a name (a loop, a
// name too long or one that does not convert back; on Windows also a name
// where nothing answers, which may be a link to nothing yet); the caller
// then writes through path itself.
bool FinalPathWide(const char16_t* path, std::u16string& final);
bool FinalPathNarrow(const char* path, std::string& final);

// A new file in the folder of path, created exclusively under an
// unpredictable name; its name goes to created. Null when none can be made.
File* CreateFileBesideWide(const char16_t* path, std::u16string& created);
File* CreateFileBesideNarrow(const char* path, std::string& created);
// Puts replacement in the place of target in one step, giving it the
// permission bits of target when target exists.
bool ReplaceFileWide(const char16_t* replacement, const char16_t* target);
bool ReplaceFileNarrow(const char* replacement, const char* target);
bool RemoveFileWide(const char16_t* path);
bool RemoveFileNarrow(const char* path);
// Removes the files that earlier saves of path left beside it under names
// of CreateFileBeside's pattern (a save that was killed leaves its new
// file). Only safe while no other save of path runs, so only under its
// ChangeLock. Names cut to fit the pattern could be another file's, so a
// path whose name was cut is left alone.
void RemoveLeftoversBesideWide(const char16_t* path);
void RemoveLeftoversBesideNarrow(const char* path);

// The length of an open file in bytes; -1 when it cannot be told.
int64_t FileLength(File* file);
enum class Reservation { Made, NoSpace, Unsupported };
// Makes sure that the first length bytes of the file have room on the disk
// before any of them is written, so that rewriting the file in place cannot
// run out of space half way. Existing bytes are left as they are; where the
// system can reserve without it the file's length stays too (POSIX), on
// Windows the file's end is moved out to length first.
Reservation ReserveFile(File* file, uint64_t length);
// Cuts the file at length bytes, or extends it with zeros to that length.
bool SetFileLength(File* file, uint64_t length);

// An exclusive lock across processes for one read-change-write of the file
// at path: held, no other process (nor another holder in this one) changes
// that file. Reading takes no lock. On POSIX it is a lock on the open file
// (on its folder while no file has the name yet), taken again when the path
// names another file once it was granted, since a save replaces the file;
// on Windows, where no file that anyone holds open can be replaced, a named
// mutex for the file's full path. Null when it cannot be had within
// waitMilliseconds.
struct ChangeLock;
ChangeLock* LockForChangeWide(const char16_t* path, uint32_t waitMilliseconds);
ChangeLock* LockForChangeNarrow(const char* path, uint32_t waitMilliseconds);
void Unlock(ChangeLock* lock);

}  // namespace platform
