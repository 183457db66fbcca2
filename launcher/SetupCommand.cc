// The command that runs a language's setup program from the launcher's folder.
#include "launcher/SetupCommand.h"

#include <wx/cmdline.h>

namespace {

struct ActionParts {
  wxString program;
  wxString rest;
};

// An unclosed quote runs to the end of the action.
ActionParts SplitAction(const wxString& action) {
  if (action.StartsWith("\"")) {
    const size_t close = action.find('"', 1);
    if (close == wxString::npos) return {action.substr(1), wxString()};
    return {action.substr(1, close - 1), action.substr(close + 1)};
  }
  const size_t blank = action.find_first_of(" \t");
  if (blank == wxString::npos) return {action, wxString()};
  return {action.substr(0, blank), action.substr(blank)};
}

}  // namespace

SetupCommand BuildSetupCommand(const wxString& directory, const wxString& action) {
  SetupCommand command;
  if (directory.empty() && action.empty()) return command;
  const ActionParts parts = SplitAction(action);
  const wxString program = directory + parts.program;
  // Quoted, so that Windows cannot end the program at a blank in the folder.
  command.commandLine = '"' + program + '"' + parts.rest;
  command.arguments.Add(program);
  for (const wxString& argument : wxCmdLineParser::ConvertStringToArgs(parts.rest, wxCMD_LINE_SPLIT_DOS))
    command.arguments.Add(argument);
  return command;
}
