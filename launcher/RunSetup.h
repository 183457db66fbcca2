// Runs a setup program to its end and tells whether it could be started at
// all: the program's own exit code does not matter to the launcher.
#pragma once

#include <wx/string.h>

#include "launcher/SetupCommand.h"

struct SetupRun {
  bool started = false;
  wxString failure;  // for the user, when the program could not be started
};

SetupRun RunSetupCommand(const SetupCommand& command);
