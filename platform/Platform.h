// The one interface between the engine and the operating system. Each
// platform implements it in its own files (Posix*.cc, Win32*.cc); nothing
// else in the tree includes a system header for these services.
#pragma once

#include <cstddef>

namespace platform {

// Counters and waits behind a ReaderWriterLock: many shared holders or one
// exclusive holder, writers preferred from the moment they register, the
// exclusive hold re-entrant for its owner thread, every wait unbounded.
struct LockState;

// Raises std::bad_alloc when no memory is left.
LockState* CreateLockState();
void DestroyLockState(LockState* state);
bool AcquireShared(LockState* state);
bool ReleaseShared(LockState* state);
bool AcquireExclusive(LockState* state);
bool ReleaseExclusive(LockState* state);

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

// True on the NT family of Windows, which has the wide file calls.
bool IsNtFamily();

}  // namespace platform
