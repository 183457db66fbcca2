// What the file calls of each platform ask the failure hook before they go
// to the system. While nothing was set since the last Clear, each question
// is one relaxed atomic load.
#pragma once

#include <atomic>
#include <cstddef>

namespace platform::failures {

extern std::atomic<bool> armed;

bool TakeOpenFailure();
bool TakeReplaceFailure();
bool LimitReadArmed(size_t& size);
bool LimitWriteArmed(size_t& size);
void CountReadArmed(size_t bytes);
void CountWriteArmed(size_t bytes);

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

}  // namespace platform::failures
