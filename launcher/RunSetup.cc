#include "launcher/RunSetup.h"

#include <wx/utils.h>

#include <string>
#include <vector>

#include "launcher/StartErrors.h"
#ifndef __WINDOWS__
#include "launcher/ProgramStartProblem.h"
#endif

namespace {

// The toolkit refuses an empty command by an assertion; for the user it is a language without a setup program.
SetupRun NothingToStart() { return {false, "No setup program is given for this language."}; }

}  // namespace

SetupRun RunSetupCommand(const SetupCommand& command) {
#ifdef __WINDOWS__
  if (command.commandLine.empty()) return NothingToStart();
  StartErrors errors;
  // -1 is also a program's own exit code; only with the toolkit's error beside it did nothing start.
  if (wxExecute(command.commandLine, wxEXEC_SYNC) == -1 && !errors.Text().empty()) return {false, errors.Text()};
#else
  if (command.arguments.empty()) return NothingToStart();
  const wxString& program = command.arguments[0];
  const wxString problem = ProgramStartProblem(program);
  if (!problem.empty())
    return {false, wxString::Format("The setup program '%s' could not be started: %s", program, problem)};

  std::vector<std::wstring> texts;
  for (const wxString& argument : command.arguments) texts.push_back(argument.ToStdWstring());
  std::vector<const wchar_t*> argv;
  for (const std::wstring& text : texts) argv.push_back(text.c_str());
  argv.push_back(nullptr);
  StartErrors errors;
  // A failed fork is logged; a failed exec in the child was ruled out above as far as the system allows.
  if (wxExecute(argv.data(), wxEXEC_SYNC) == -1 && !errors.Text().empty()) return {false, errors.Text()};
#endif
  return {true, {}};
}
