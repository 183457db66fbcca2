// Runs the launcher's GUI tests inside one start-up of the toolkit, with
// LauncherApp as the toolkit's application so that the tests can call its
// OnInit. The tests need a display (CTest runs them under with-display).
// A toolkit assertion fails the running test instead of opening its modal
// box, and a test that hangs in a modal loop is ended by a time limit.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "launcher/LauncherApp.h"

namespace {

constexpr unsigned secondsPerTest = 20;
char runningTest[256];

void OutOfTime(int) {
  static const char prefix[] = "\ntime limit reached in ";
  [[maybe_unused]] auto written = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  written = write(STDERR_FILENO, runningTest, strlen(runningTest));
  written = write(STDERR_FILENO, "\n", 1);
  _exit(124);
}

class TimeLimit : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    std::snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
    alarm(secondsPerTest);
  }
  void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
};

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion in " << function.utf8_str() << ": " << condition.utf8_str() << " " << message.utf8_str();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  wxSetAssertHandler(FailOnAssert);
  wxApp::SetInstance(new LauncherApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "launcher_gui_tests: the toolkit did not start (no display?)\n");
    return 1;
  }
  std::signal(SIGALRM, OutOfTime);
  testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit);
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
