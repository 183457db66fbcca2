/* A host with fault handling of its own, loading both libraries by path:
   their argument probes must answer a bad pointer with 2 and leave every
   other fault to the host as if they had never been loaded, whatever the
   order in which they are loaded, unloaded and loaded again. Each scenario
   runs in a child of its own under a time limit (a fault handler that hands
   a fault on to itself spins); a fault that must end the process is made
   in a grandchild, whose end is the verdict.

   fault-handling-host SPELLER HYPHENATOR: exit 0 when every scenario ended
   as it must. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HyphenatorInterface.h"
#include "SpellerInterface.h"

/* Generous: a scenario takes milliseconds, but the machine may be loaded. */
enum { timeLimitSeconds = 120 };

/* Exit codes of a child that found something wrong. */
enum { failedLoad = 10, failedUnload, wrongProbe, wrongMask, wrongHandler, missedFault, unexpectedEnd };

typedef uint32_t(VORPEL_CALL* SpellerVersionCall)(VersionInfo*);
typedef uint32_t(VORPEL_CALL* HyphenatorGetOptionsCall)(int32_t, uint32_t, uint32_t*);
typedef uint32_t(VORPEL_CALL* HyphenatorVersionCall)(VersionInfo*);

typedef struct {
  const char* path;
  void* handle;
} Library;

static Library speller, hyphenator;

/* A page that cannot be touched, one that can only be read, and the page
   that the host's own faults hit. */
static unsigned char* untouchable;
static unsigned char* readOnly;
static unsigned char* hostPage;
static size_t pageSize;

static void Fail(int code, const char* what) {
  fprintf(stderr, "%s\n", what);
  _exit(code);
}

static void Load(Library* library) {
  library->handle = dlopen(library->path, RTLD_NOW | RTLD_LOCAL);
  if (library->handle == NULL) Fail(failedLoad, dlerror());
}

/* The library must really be gone, or nothing here tests what its unloading
   leaves behind. */
static void Unload(Library* library) {
  if (dlclose(library->handle) != 0) Fail(failedUnload, dlerror());
  library->handle = NULL;
  void* still = dlopen(library->path, RTLD_NOW | RTLD_NOLOAD);
  if (still != NULL) Fail(failedUnload, "the library stayed loaded after dlclose");
}

static void* Export(const Library* library, const char* name) {
  void* address = dlsym(library->handle, name);
  if (address == NULL) Fail(failedLoad, name);
  return address;
}

static void ExpectResult(uint32_t result, uint32_t expected, const char* what) {
  if (result != expected) {
    fprintf(stderr, "%s: %#x, not %#x\n", what, (unsigned)result, (unsigned)expected);
    _exit(wrongProbe);
  }
}

/* The blocked signals must be what they were before the probes. */
static void ProbeWithMaskKept(void (*probe)(void)) {
  sigset_t before, after;
  pthread_sigmask(SIG_BLOCK, NULL, &before);
  probe();
  pthread_sigmask(SIG_BLOCK, NULL, &after);
  if (sigismember(&before, SIGSEGV) != sigismember(&after, SIGSEGV) ||
      sigismember(&before, SIGBUS) != sigismember(&after, SIGBUS))
    Fail(wrongMask, "the probes changed the signal mask");
}

static void ProbeLoadedOnce(void) {
  VersionInfo info;
  if (speller.handle != NULL) {
    SpellerVersionCall version = (SpellerVersionCall)Export(&speller, "SpellerVersion");
    ExpectResult(version((VersionInfo*)(void*)untouchable), ResultBadArgument, "SpellerVersion, untouchable");
    ExpectResult(version((VersionInfo*)(void*)readOnly), ResultBadArgument, "SpellerVersion, read-only");
    ExpectResult(version((VersionInfo*)(uintptr_t)8), ResultBadArgument, "SpellerVersion, address 8");
    memset(&info, 0, sizeof info);
    ExpectResult(version(&info), ResultOk, "SpellerVersion");
  }
  if (hyphenator.handle != NULL) {
    HyphenatorVersionCall version = (HyphenatorVersionCall)Export(&hyphenator, "HyphenatorVersion");
    HyphenatorGetOptionsCall options = (HyphenatorGetOptionsCall)Export(&hyphenator, "HyphenatorGetOptions");
    ExpectResult(version((VersionInfo*)(void*)untouchable), ResultBadArgument, "HyphenatorVersion, untouchable");
    ExpectResult(options(1, 1, (uint32_t*)(void*)readOnly), ResultBadArgument, "HyphenatorGetOptions, read-only");
    ExpectResult(options(1, 1, (uint32_t*)(uintptr_t)8), ResultBadArgument, "HyphenatorGetOptions, address 8");
    memset(&info, 0, sizeof info);
    ExpectResult(version(&info), ResultOk, "HyphenatorVersion");
  }
}

/* Twice: a second bad pointer must be answered as the first was. */
static void ProbeLoaded(void) {
  ProbeWithMaskKept(ProbeLoadedOnce);
  ProbeWithMaskKept(ProbeLoadedOnce);
}

/* The host's handler: it recovers from faults on its own page and hands
   every other fault on to the handler it found, as a chaining host does. */
static sigjmp_buf hostLanding;
static volatile sig_atomic_t hostFaults;
static struct sigaction found;

static void OnHostFault(int number, siginfo_t* info, void* context) {
  unsigned char* address = (unsigned char*)info->si_addr;
  if (address >= hostPage && address < hostPage + pageSize) {
    ++hostFaults;
    siglongjmp(hostLanding, 1);
  }
  if ((found.sa_flags & SA_SIGINFO) != 0) {
    found.sa_sigaction(number, info, context);
  } else if (found.sa_handler != SIG_DFL && found.sa_handler != SIG_IGN) {
    found.sa_handler(number);
  } else {
    /* The fault comes again on return, and the default ends the process. */
    signal(number, SIG_DFL);
  }
}

static void InstallHostHandler(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = OnHostFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &found);
}

/* With neither library loaded, neither signal may have a handler that the
   host did not put in place (it would be code that is gone): SIGSEGV has the
   host's own, or none. */
static void ExpectHandler(int hostHandler) {
  if (speller.handle != NULL || hyphenator.handle != NULL) return;
  struct sigaction current;
  sigaction(SIGSEGV, NULL, &current);
  const int own = (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnHostFault;
  const int none = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
  if (hostHandler ? !own : !none) Fail(wrongHandler, "SIGSEGV has a handler that the host did not put in place");
  sigaction(SIGBUS, NULL, &current);
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
    Fail(wrongHandler, "SIGBUS has a handler that the host never installed");
}

/* A genuine fault of the host, which its handler must receive and recover. */
static void HostFaultRecovered(void) {
  const sig_atomic_t before = hostFaults;
  if (sigsetjmp(hostLanding, 1) == 0) {
    *(volatile unsigned char*)hostPage = 1;
    Fail(missedFault, "the host's page took a write");
  }
  if (hostFaults != before + 1) Fail(missedFault, "the host's handler did not receive its fault");
}

static void RaiseSegv(void) { raise(SIGSEGV); }

static void TouchUntouchable(void) { *(volatile unsigned char*)untouchable = 1; }

/* Runs the body in a child under the time limit; returns the wait status. */
static int InChild(void (*body)(void)) {
  fflush(NULL);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    alarm(timeLimitSeconds);
    body();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

static int EndedBy(int status, int number) { return WIFSIGNALED(status) && WTERMSIG(status) == number; }

/* A fault that is not the probes' and that no handler takes must end the
   process by SIGSEGV, as it would without the libraries. */
static void ExpectDeathBySegv(void (*fault)(void), const char* what) {
  const int status = InChild(fault);
  if (!EndedBy(status, SIGSEGV)) {
    fprintf(stderr, "%s: status %#x, not the end by SIGSEGV\n", what, (unsigned)status);
    _exit(unexpectedEnd);
  }
}

/* Both orders of unloading, then loading again in the other order. */
static const char* const steps[] = {"S+", "H+", "S-", "H-", "S+", "H+", "H-", "S-", "H+", "S+", "S-", "H-", "S+", "H+"};

static void Step(const char* step) {
  Library* library = step[0] == 'S' ? &speller : &hyphenator;
  if (step[1] == '+')
    Load(library);
  else
    Unload(library);
}

static void OrdersWithHostHandler(void) {
  InstallHostHandler();
  for (size_t i = 0; i < sizeof steps / sizeof *steps; ++i) {
    Step(steps[i]);
    ProbeLoaded();
    ExpectHandler(1);
    HostFaultRecovered();
    ExpectDeathBySegv(TouchUntouchable, steps[i]);
  }
}

static void OrdersWithoutHandler(void) {
  for (size_t i = 0; i < sizeof steps / sizeof *steps; ++i) {
    Step(steps[i]);
    ProbeLoaded();
    ExpectHandler(0);
    ExpectDeathBySegv(TouchUntouchable, steps[i]);
    ExpectDeathBySegv(RaiseSegv, steps[i]);
  }
}

/* The host puts its handler in place after the libraries' first calls,
   chaining to what it found; the probes go on answering. */
static void ChainingHandlerAfterFirstCalls(void) {
  Load(&speller);
  Load(&hyphenator);
  ProbeLoaded();
  InstallHostHandler();
  ProbeLoaded();
  HostFaultRecovered();
  ProbeLoaded();
  ExpectDeathBySegv(TouchUntouchable, "a chaining host's other fault");
}

/* A host handler that hands nothing on, put in place after the first calls. */
static void OnAnyFault(int signal) {
  (void)signal;
  _exit(42);
}

static void NonChainingHandlerAfterFirstCalls(void) {
  Load(&hyphenator);
  Load(&speller);
  ProbeLoaded();
  signal(SIGSEGV, OnAnyFault);
  ProbeLoaded();
  const int status = InChild(TouchUntouchable);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 42) Fail(missedFault, "the host's handler did not receive its fault");
}

/* A thread that blocks SIGSEGV and SIGBUS: a fault there would end the
   process whatever the handler. */
static void* ProbeWithFaultsBlocked(void* unused) {
  sigset_t faults;
  sigemptyset(&faults);
  sigaddset(&faults, SIGSEGV);
  sigaddset(&faults, SIGBUS);
  pthread_sigmask(SIG_BLOCK, &faults, NULL);
  ProbeLoaded();
  return unused;
}

static void ThreadBlockingFaults(void) {
  Load(&speller);
  Load(&hyphenator);
  pthread_t thread;
  if (pthread_create(&thread, NULL, ProbeWithFaultsBlocked, NULL) != 0) Fail(unexpectedEnd, "no thread");
  pthread_join(thread, NULL);
  ProbeWithFaultsBlocked(NULL);
}

typedef struct {
  const char* name;
  void (*body)(void);
} Scenario;

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s SPELLER HYPHENATOR\n", argv[0]);
    return 2;
  }
  speller.path = argv[1];
  hyphenator.path = argv[2];
  pageSize = (size_t)sysconf(_SC_PAGESIZE);
  untouchable = mmap(NULL, 3 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (untouchable == MAP_FAILED) return 2;
  readOnly = untouchable + pageSize;
  hostPage = untouchable + 2 * pageSize;
  if (mprotect(untouchable, pageSize, PROT_NONE) != 0 || mprotect(readOnly, 2 * pageSize, PROT_READ) != 0) return 2;

  static const Scenario scenarios[] = {
      {"loaded and unloaded in both orders, a host handler", OrdersWithHostHandler},
      {"loaded and unloaded in both orders, no handler", OrdersWithoutHandler},
      {"a chaining handler after the first calls", ChainingHandlerAfterFirstCalls},
      {"a handler that hands nothing on after the first calls", NonChainingHandlerAfterFirstCalls},
      {"a thread that blocks SIGSEGV and SIGBUS", ThreadBlockingFaults},
  };
  int failures = 0;
  for (size_t i = 0; i < sizeof scenarios / sizeof *scenarios; ++i) {
    const int status = InChild(scenarios[i].body);
    const int passed = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!passed) {
      ++failures;
      if (EndedBy(status, SIGALRM))
        printf("FAILED (no end within %d s): %s\n", timeLimitSeconds, scenarios[i].name);
      else if (WIFSIGNALED(status))
        printf("FAILED (signal %d): %s\n", WTERMSIG(status), scenarios[i].name);
      else
        printf("FAILED (exit %d): %s\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, scenarios[i].name);
    } else {
      printf("passed: %s\n", scenarios[i].name);
    }
  }
  return failures == 0 ? 0 : 1;
}
