#include "platform/TransactionalTouch.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

namespace platform {

namespace {

// Leaf 7: EBX bit 11 is RTM; EDX bit 11 says that every transaction aborts
// (the microcode switched them off), so trying would only cost time.
bool ProcessorHasTransactions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  return (b & (1u << 11)) != 0 && (d & (1u << 11)) == 0;
}

const bool hasTransactions = ProcessorHasTransactions();

// Uninstrumented: a sanitizer's own checks inside the transaction would
// abort it or report the very fault that the probe is there to catch.
[[gnu::target("rtm"), gnu::noinline]] __attribute__((no_sanitize("address", "thread", "undefined"))) bool TouchAll(
    const MemoryProbe* probes, size_t count) {
  // An abort that may pass (an interrupt, a conflict) earns one more try;
  // a fault does not.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const unsigned status = _xbegin();
    if (status == _XBEGIN_STARTED) {
      for (size_t i = 0; i < count; ++i) {
        volatile unsigned char* const byte = static_cast<volatile unsigned char*>(const_cast<void*>(probes[i].p));
        const unsigned char value = *byte;
        if (probes[i].write) *byte = value;
      }
      _xend();
      return true;
    }
    if ((status & _XABORT_RETRY) == 0) return false;
  }
  return false;
}

}  // namespace

bool TouchedInTransaction(const MemoryProbe* probes, size_t count) {
  return hasTransactions && TouchAll(probes, count);
}

bool TransactionsAvailable() { return hasTransactions; }

}  // namespace platform

#else

namespace platform {

bool TouchedInTransaction(const MemoryProbe*, size_t) { return false; }

bool TransactionsAvailable() { return false; }

}  // namespace platform

#endif
