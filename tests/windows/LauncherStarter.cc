// Starts the launcher as Windows would, with the command line given whole,
// so that a test decides what the launcher's first argument is (quoted, with
// forward slashes, a bare name), waits for it and prints its exit code:
//
//   launcher_starter PROGRAM-PATH COMMAND-LINE
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: launcher_starter PROGRAM-PATH COMMAND-LINE\n");
    return 2;
  }
  std::wstring commandLine = argv[2];  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "launcher_starter: cannot start the launcher (error %lu)\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("exit code %ld\n", static_cast<long>(exitCode));
  return 0;
}
