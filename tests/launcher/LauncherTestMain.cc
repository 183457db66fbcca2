// The launcher's core tests run with the toolkit initialised, in a UTF-8
// locale so that the configuration file's 8-bit conversion is the same on
// every machine, and with every toolkit assertion failing the test.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/string.h>

#include <clocale>
#include <cstdlib>

namespace {

void FailOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
  ADD_FAILURE() << "toolkit assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                << file.utf8_string() << ":" << line << "): " << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "");
  wxSetAssertHandler(FailOnAssertion);
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  return RUN_ALL_TESTS();
}
