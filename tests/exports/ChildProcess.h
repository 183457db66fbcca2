// This test program run once more as a child process, for tests of what two
// processes do to one file. The child runs the tests that the filter names,
// with one variable added to its environment to tell it its part.
#pragma once

#include <string>

class ChildProcess {
 public:
  ChildProcess(const std::string& testFilter, const std::string& libraryOption, const std::string& variable,
               const std::string& value);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return started; }
  // The child's exit code; -1 when it did not start or did not end normally.
  int Wait();

 private:
  bool started = false;
  bool waited = false;
  int exitCode = -1;
#if defined(_WIN32)
  void* process = nullptr;
#else
  int pid = -1;
#endif
};
