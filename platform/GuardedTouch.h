// Touching caller memory with a handler for SIGSEGV and SIGBUS standing by
// that turns a fault in the touch into an answer, as structured exception
// handling does on Windows: no system call when the memory is there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Platform.h"

namespace platform {

// What FirstFaultingTouch answers when no handler could be put in place;
// the caller then asks the kernel.
constexpr size_t touchUnguarded = SIZE_MAX;

// Touches the first byte of every region as its probe asks (a write probe
// writes back the byte it read): the index of the first region that
// faulted, or count when all passed. The handler is put in place on the
// first call and hands every fault outside a touch on to the handler it
// found, or to the system's default; it goes again when the library is
// unloaded, if nobody has put another in its place since.
size_t FirstFaultingTouch(const MemoryProbe* probes, size_t count);

}  // namespace platform
