// The queue in which the changers of one file wait their turn, in front of
// its change lock: a process-shared, robust mutex with priority inheritance
// in a small shared-memory file named after the file's full path. The
// kernel hands such a mutex to the waiter that has waited longest as its
// holder gives it back, so a holder that gives it back and asks again at
// once goes to the end of the queue; the wait is the kernel's, with a time
// limit, and needs neither a thread nor a signal. A holder that dies hands
// it on as well. Only the change lock of PosixChangeLock.cc uses it.
#pragma once

#include <time.h>

namespace platform {

struct ChangeQueueTurn;

enum class QueueWait { Turn, TimedOut, NoQueue };

// Waits until deadline (CLOCK_MONOTONIC) for path's turn. NoQueue when no
// queue can be had for path (no shared memory, a name that another user
// made, a path that cannot be resolved): the caller waits without one.
QueueWait WaitForTurn(const char* path, const timespec& deadline, ChangeQueueTurn*& turn);
// Gives the turn to the next waiter.
void EndTurn(ChangeQueueTurn* turn);

}  // namespace platform
