// The command built from the launcher's folder and an action, in both forms.
#include "launcher/SetupCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BuildSetupCommand, KeepsTheProgramPartWholeInBothForms) {
  const struct {
    const char* directory;
    const char* action;
    const char* commandLine;
    std::vector<std::string> arguments;
  } cases[] = {
      {"D:\\", "setup.exe /q", "\"D:\\setup.exe\" /q", {"D:\\setup.exe", "/q"}},
      {"C:\\My Setup\\", "setup.exe", "\"C:\\My Setup\\setup.exe\"", {"C:\\My Setup\\setup.exe"}},
      {"C:\\My Setup\\", "setup.exe /q", "\"C:\\My Setup\\setup.exe\" /q", {"C:\\My Setup\\setup.exe", "/q"}},
      {"C:\\My Setup\\",
       "\"Lule Sami\\setup.exe\" /lang 143B",
       "\"C:\\My Setup\\Lule Sami\\setup.exe\" /lang 143B",
       {"C:\\My Setup\\Lule Sami\\setup.exe", "/lang", "143B"}},
      {"/opt/setup/", "\"lule sami/setup\"", "\"/opt/setup/lule sami/setup\"", {"/opt/setup/lule sami/setup"}},
      {"/opt/setup/", "\"lule sami/setup", "\"/opt/setup/lule sami/setup\"", {"/opt/setup/lule sami/setup"}},
      {"/opt/setup/", "setup\t-q\t-x", "\"/opt/setup/setup\"\t-q\t-x", {"/opt/setup/setup", "-q", "-x"}},
      {"/opt/setup/", "setup  \"a b\" c", "\"/opt/setup/setup\"  \"a b\" c", {"/opt/setup/setup", "a b", "c"}},
      {"", "sub/setup --lang=smj", "\"sub/setup\" --lang=smj", {"sub/setup", "--lang=smj"}},
      {"C:\\Setup\\", " /q", "\"C:\\Setup\\\" /q", {"C:\\Setup\\", "/q"}},
      {"C:\\Setup\\", "", "\"C:\\Setup\\\"", {"C:\\Setup\\"}},
      {"", "", "", {}},
  };
  for (const auto& c : cases) {
    const SetupCommand command = BuildSetupCommand(c.directory, c.action);
    EXPECT_EQ(command.commandLine, c.commandLine) << c.directory << " + " << c.action;
    std::vector<std::string> arguments;
    for (const wxString& argument : command.arguments) arguments.push_back(argument.utf8_string());
    EXPECT_EQ(arguments, c.arguments) << c.directory << " + " << c.action;
  }
}

}  // namespace
