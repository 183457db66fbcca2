#include "platform/GuardedTouch.h"

#include <signal.h>

#include <atomic>
#include <csetjmp>

namespace platform {

namespace {

// Where a fault in this thread's touch lands; null outside a touch. Of the
// initial-exec model, so that the handler reading it in a thread that never
// touched makes the loader allocate nothing.
[[gnu::tls_model("initial-exec")]] thread_local sigjmp_buf* landing = nullptr;

struct sigaction previousSegv {};
struct sigaction previousBus {};

void OnFault(int signal, siginfo_t* info, void* context);

void HandOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = signal == SIGSEGV ? previousSegv : previousBus;
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    // The default action: the faulting instruction runs again on return and
    // takes it, as it would have without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
  }
}

void OnFault(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* target = landing) {
    landing = nullptr;
    // The handler runs with SA_NODEFER, so the thread's mask needs no
    // restoring on the way out.
    siglongjmp(*target, 1);
  }
  HandOn(signal, info, context);
}

bool Install() {
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGSEGV, &action, &previousSegv) != 0) return false;
  if (::sigaction(SIGBUS, &action, &previousBus) != 0) {
    ::sigaction(SIGSEGV, &previousSegv, nullptr);
    return false;
  }
  return true;
}

std::atomic<bool> installed{false};

// ThreadSanitizer cannot follow a jump out of a fault handler that it
// delivered: under it the kernel answers every probe.
#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif
#else
constexpr bool underThreadSanitizer = false;
#endif

bool Guarded() {
  static const bool available = [] {
    const bool done = !underThreadSanitizer && Install();
    installed.store(done);
    return done;
  }();
  return available;
}

// An unloaded library's handler would be code that is gone.
struct Uninstall {
  ~Uninstall() {
    if (!installed.load()) return;
    for (const auto& [signal, previous] : {std::pair{SIGSEGV, &previousSegv}, std::pair{SIGBUS, &previousBus}}) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0 &&
          current.sa_sigaction == OnFault)
        ::sigaction(signal, previous, nullptr);
    }
  }
} uninstall;

// No sanitizer may look at the address first: its own shadow lookup of a
// wild address would fault outside the touch, or report what is only asked.
[[gnu::noinline, gnu::no_sanitize("address", "thread", "undefined")]] size_t Touch(const MemoryProbe* probes,
                                                                                   size_t count) {
  sigjmp_buf here;
  volatile size_t at = 0;
  if (sigsetjmp(here, 0) != 0) return at;
  landing = &here;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  while (at < count) {
    const MemoryProbe& probe = probes[at];
    auto* byte = static_cast<volatile unsigned char*>(const_cast<void*>(probe.p));
    const unsigned char value = *byte;
    if (probe.write) *byte = value;
    at = at + 1;
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
  landing = nullptr;
  return count;
}

}  // namespace

size_t FirstFaultingTouch(const MemoryProbe* probes, size_t count) {
  return Guarded() ? Touch(probes, count) : touchUnguarded;
}

}  // namespace platform
