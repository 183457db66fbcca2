// Touching caller memory inside a hardware transaction, where the processor
// has restricted transactional memory: a fault there aborts the
// transaction instead of raising a signal, and a transaction that commits
// has read (and, for a write probe, written back) the first byte of every
// region, which is all that a probe proves. Costs tens of cycles where the
// kernel's copy costs a system call.
#pragma once

#include <cstddef>

#include "platform/Platform.h"

namespace platform {

// True when every region was touched as its probe asks. False when the
// processor has no transactions, or the transaction aborted for any reason
// (a fault, an interrupt, a page not yet present): the caller then asks
// the kernel, whose answer stands.
bool TouchedInTransaction(const MemoryProbe* probes, size_t count);
// Whether the processor offers transactions that may commit.
bool TransactionsAvailable();

}  // namespace platform
