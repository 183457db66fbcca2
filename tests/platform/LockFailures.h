// Failure injection for the waits of the reader/writer lock, for tests of
// what a lock and its callers do when a wait fails, as a wait on a kernel
// object that could not be made does on Windows. Process-wide.
#pragma once

namespace platform::lockFailures {

// The next count waits of any lock fail at once, without sleeping. A lock
// taken without waiting is not touched.
void FailNextWaits(int count);
// Takes the layer away again; the waits go straight to the system.
void Clear();

}  // namespace platform::lockFailures
