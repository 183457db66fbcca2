// What the file calls of each platform ask the failure hook before they go
// to the system. While nothing was set since the last Clear, each question
// is one relaxed atomic load.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform::failures {

extern std::atomic<bool> armed;

bool TakeOpenFailure();
bool TakeReplaceFailure();
bool LimitReadArmed(size_t& size);
bool LimitWriteArmed(size_t& size);
void CountReadArmed(size_t bytes);
void CountWriteArmed(size_t bytes);
void LimitToDiskArmed(uint64_t position, size_t& size);
int ReservationArmed(uint64_t length);

// True when this open or create must fail; the failure is used up.
inline bool OpenFails() { return armed.load(std::memory_order_relaxed) && TakeOpenFailure(); }
inline bool ReplaceFails() { return armed.load(std::memory_order_relaxed) && TakeReplaceFailure(); }

// Lowers size to what may still pass; false when the call must fail at once
// because the limit is used up. The caller counts what it really moved.
inline bool LimitRead(size_t& size) { return !armed.load(std::memory_order_relaxed) || LimitReadArmed(size); }
inline bool LimitWrite(size_t& size) { return !armed.load(std::memory_order_relaxed) || LimitWriteArmed(size); }
inline void CountRead(size_t bytes) {
  if (armed.load(std::memory_order_relaxed)) CountReadArmed(bytes);
}
inline void CountWrite(size_t bytes) {
  if (armed.load(std::memory_order_relaxed)) CountWriteArmed(bytes);
}

// Whether the file calls must tell the hook where a write lands: worth a
// system call only while anything is set.
inline bool WatchesPositions() { return armed.load(std::memory_order_relaxed); }
// Lowers size to what a write at position may still put on a full disk.
inline void LimitToDisk(uint64_t position, size_t& size) {
  if (armed.load(std::memory_order_relaxed)) LimitToDiskArmed(position, size);
}
// -1 while reserving goes to the system; else the Reservation to report.
inline int ReservationFailure(uint64_t length) {
  return armed.load(std::memory_order_relaxed) ? ReservationArmed(length) : -1;
}

}  // namespace platform::failures
