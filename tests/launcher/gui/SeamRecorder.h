// Puts recording functions into the launcher's seams while it lives: the
// commands that would run, what the dialog looked like then, and the exit
// codes that would end the process. Runs succeed unless `run` says
// otherwise.
#pragma once

#include <wx/toplevel.h>

#include <vector>

#include "launcher/LaunchSeams.h"

class SeamRecorder {
 public:
  SeamRecorder() : m_saved(launchSeams) {
    launchSeams.run = [this](const SetupCommand& command) {
      commands.push_back(command);
      shownWhileRunning = false;
      for (wxWindow* window : wxTopLevelWindows) shownWhileRunning = shownWhileRunning || window->IsShown();
      return run;
    };
    launchSeams.exit = [this](int code) { exitCodes.push_back(code); };
  }
  ~SeamRecorder() { launchSeams = m_saved; }
  SeamRecorder(const SeamRecorder&) = delete;
  SeamRecorder& operator=(const SeamRecorder&) = delete;

  SetupRun run{true, {}};
  std::vector<SetupCommand> commands;
  bool shownWhileRunning = false;  // whether any window was on the screen while the command ran
  std::vector<int> exitCodes;

 private:
  LaunchSeams m_saved;
};
