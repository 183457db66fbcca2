/*
 * Runs real programs through RunSetupCommand in temporary folders and checks what it reports. A
 * shell script records its working folder and arguments, showing that each argument arrives
 * literally and that the call waits for the program's end. Programs that are missing, not
 * executable, a folder or an empty name give the could-not-be-started text with the system's
 * reason. The last test checks StartErrors on its own. While alive it is the active log target: it
 * holds errors with the system's text and passes milder messages to the previous target, which it
 * puts back when it ends.
 */
#include "launcher/RunSetup.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "launcher/StartErrors.h"
#include "tests/support/TempFolder.h"
#include "tests/launcher/gui/DialogDriver.h"

namespace {

// Owner read, write and execute, so the scripts written here can be run.
constexpr auto executable = std::filesystem::perms::owner_all;

std::string Contents(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::stringstream contents;
  contents << stream.rdbuf();
  return contents.str();
}

// Only the argument list is filled and the command line is left empty, so the runs here depend on
// the arguments alone.
SetupCommand Command(const std::vector<wxString>& arguments) { return {"", Strings(arguments)}; }

TEST(RunSetupCommand, RunsTheProgramToItsEndWithItsArgumentsAsGivenAndInTheCurrentFolder) {
  TempFolder folder;
  // Exit code 3: what the program returns is not the launcher's affair.
  const auto setup =
      folder.Put("setup folder/setup.sh",
                   "#!/bin/sh\n"
                   "sleep 0.2\n"
                   "{ pwd; for argument; do echo \"[$argument]\"; done; } > \"$(dirname \"$0\")/record\"\n"
                   "exit 3\n",
                   executable);
  // A blank, shell characters and an empty string check that each argument reaches the script
  // unchanged. The script sleeps 0.2 seconds before writing, so finding the record right after the
  // call shows it waited for the end. The recorded folder is the test's current folder, not the
  // script's.
  const SetupRun run = RunSetupCommand(Command({setup.string(), "two words", "$HOME;*", ""}));
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.failure, "");
  // Written before the call returned, and taken literally: no shell in between.
  EXPECT_EQ(Contents(folder.Root() / "setup folder/record"),
            std::filesystem::current_path().string() + "\n[two words]\n[$HOME;*]\n[]\n");
}

TEST(RunSetupCommand, AProgramThatEndsWith255HasStarted) {
  // The toolkit gives -1 for this exit code as for a program that failed to start.
  TempFolder folder;
  const auto setup = folder.Put("setup.sh", "#!/bin/sh\nexit 255\n", executable);
  // The run counts as started despite exit code 255, so that code is not mistaken for a failed
  // start.
  EXPECT_TRUE(RunSetupCommand(Command({setup.string()})).started);
}

// A bare name is looked up along PATH.
TEST(RunSetupCommand, AProgramFoundAlongPathStarts) { EXPECT_TRUE(RunSetupCommand(Command({"true"})).started); }

struct FailureCase {
  const char* name;
  const char* program;  // below the test's folder, where a file or folder may stand
  const char* failure;
};

class RunSetupFailure : public testing::TestWithParam<FailureCase> {};

// The failure text joins the program as given with the system's reason, in the quoted form shown.
TEST_P(RunSetupFailure, SaysWhyInTheSystemsWords) {
  TempFolder folder;
  folder.Put("plain.txt", "not a program\n");
  std::filesystem::create_directory(folder.Root() / "folder");
  // An empty program stays empty instead of becoming the test folder's own path.
  const wxString program = *GetParam().program ? wxString((folder.Root() / GetParam().program).string()) : "";

  const SetupRun run = RunSetupCommand(Command({program, "--quiet"}));
  EXPECT_FALSE(run.started);
  EXPECT_EQ(run.failure,
            wxString::Format("The setup program '%s' could not be started: %s", program, GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(Cases, RunSetupFailure,
                         testing::Values(FailureCase{"Missing", "setup.sh", "No such file or directory"},
                                         FailureCase{"NotExecutable", "plain.txt", "Permission denied"},
                                         FailureCase{"Folder", "folder/", "Permission denied"},
                                         FailureCase{"EmptyProgram", "", "No such file or directory"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(RunSetupCommand, ABareNameThatIsNowhereOnPathFails) {
  const SetupRun run = RunSetupCommand(Command({"no-such-setup-program"}));
  EXPECT_FALSE(run.started);
  // Only the reason at the end is checked here.
  EXPECT_TRUE(run.failure.EndsWith(": No such file or directory")) << run.failure;
}

TEST(RunSetupCommand, NoCommandAtAllIsNothingToStart) {
  const SetupRun run = RunSetupCommand({});
  EXPECT_FALSE(run.started);
  // An empty argument list is not started and gets its own message.
  EXPECT_EQ(run.failure, "No setup program is given for this language.");
}

// The log in use before: keeps what it is given.
class KeptLog : public wxLog {
 public:
  // Collects the text of every message passed here, at any level.
  wxString text;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message; }
};

TEST(StartErrors, HoldsErrorsWithTheSystemsTextAndPassesMilderMessagesOn) {
  KeptLog before;
  wxLog* const previous = wxLog::SetActiveTarget(&before);
  wxString held;
  {
    StartErrors errors;
    // errno is set so that wxLogSysError appends the system's text for ENOENT.
    errno = ENOENT;
    wxLogSysError("Execution of command '%s' failed", "setup.sh");
    wxLogWarning("only a warning");
    held = errors.Text();
    // Constructing StartErrors makes it the active log target.
    EXPECT_EQ(wxLog::GetActiveTarget(), &errors);
  }
  // Leaving the scope restores the target StartErrors replaced; the test then puts back its own
  // earlier target.
  EXPECT_EQ(wxLog::GetActiveTarget(), &before);
  wxLog::SetActiveTarget(previous);

  EXPECT_TRUE(held.StartsWith("Execution of command 'setup.sh' failed")) << held;
  EXPECT_TRUE(held.Contains("No such file or directory")) << held;
  // The warning is not held but passed on to the earlier log.
  EXPECT_FALSE(held.Contains("only a warning"));
  EXPECT_TRUE(before.text.Contains("only a warning")) << before.text;
}

}  // namespace
