/*
 * Starts a second copy of the running test program with a gtest filter, the library option and one
 * extra environment variable, then collects its exit code. The constructor builds the command line
 * and environment for each platform and records in started whether the launch worked. Wait reaps
 * the child once and keeps its code for later calls, and the destructor calls Wait so a started
 * child is waited for before the object goes away.
 */
#include "tests/exports/ChildProcess.h"

#include <cstdlib>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

#if defined(_WIN32)
std::wstring Widened(const std::string& text) {
  // UTF-8 never yields more UTF-16 units than it has bytes, so size plus one for the terminator is
  // enough; with length -1 the count includes the terminator, which the resize drops (for "ab", 3
  // units become 2), and a failed conversion leaves an empty string.
  std::wstring wide(text.size() + 1, L'\0');
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(units > 0 ? static_cast<size_t>(units - 1) : 0);
  return wide;
}

// The arguments hold no quote; a blank needs the whole argument quoted.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
  // A space goes before every argument except the first.
  if (!line.empty()) line += L' ';
  line += L'"';
  line += argument;
  line += L'"';
}
#endif

}  // namespace

ChildProcess::ChildProcess(const std::string& testFilter, const std::string& libraryOption,
                           const std::string& variable, const std::string& value) {
  const std::string filter = "--gtest_filter=" + testFilter;
#if defined(_WIN32)
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  // A failed or truncated path returns with started still false.
  if (length == 0 || length >= MAX_PATH) return;
  std::wstring line;
  AppendArgument(line, self);
  AppendArgument(line, Widened(filter));
  AppendArgument(line, Widened(libraryOption));
  // The child inherits the environment as it stands at its start.
  SetEnvironmentVariableW(Widened(variable).c_str(), Widened(value).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // The command line's buffer is passed writable because CreateProcessW may modify it.
  started = CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info) != 0;
  // The variable is removed right after the launch, whether or not it worked.
  SetEnvironmentVariableW(Widened(variable).c_str(), nullptr);
  if (!started) return;
  // Only the process handle is needed, for Wait.
  CloseHandle(info.hThread);
  process = info.hProcess;
#else
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  // The pair is appended after the parent's entries and does not replace an entry of the same
  // name.
  environment.push_back(variable + "=" + value);
  std::vector<char*> environmentPointers;
  // These pointers point into the strings of environment, so that vector must not change until the
  // spawn is done.
  for (std::string& entry : environment) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);
  // The copies give posix_spawn the writable char arrays its argument list takes.
  std::string self = "/proc/self/exe", filterArgument = filter, library = libraryOption;
  char* arguments[] = {self.data(), filterArgument.data(), library.data(), nullptr};
  started = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, arguments, environmentPointers.data()) == 0;
#endif
}

ChildProcess::~ChildProcess() { Wait(); }

int ChildProcess::Wait() {
  // Later calls return the stored code without waiting again.
  if (!started || waited) return exitCode;
  waited = true;
#if defined(_WIN32)
  DWORD code = 0;
  // If the wait or the exit-code query fails, the code stays -1.
  if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code))
    exitCode = static_cast<int>(code);
  CloseHandle(process);
#else
  int status = 0;
  // The wait is retried when a signal interrupts it; any other error returns -1 with waited
  // already set.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return exitCode;
  // A child ended by a signal leaves the code at -1.
  if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
#endif
  return exitCode;
}
