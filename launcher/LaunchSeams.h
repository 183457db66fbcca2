// How the dialog runs the chosen setup program and ends the process. The
// program keeps the defaults; tests put their own functions here so that
// they can watch the dialog without starting programs or ending themselves.
#pragma once

#include <functional>

#include "launcher/RunSetup.h"
#include "launcher/SetupCommand.h"

struct LaunchSeams {
  std::function<SetupRun(const SetupCommand&)> run = RunSetupCommand;
  // Ends the process at once through the runtime's normal exit (the
  // toolkit's clean-up does not run); only a replacement returns.
  std::function<void(int exitCode)> exit = DefaultExit;

  static void DefaultExit(int exitCode);
};

extern LaunchSeams launchSeams;
