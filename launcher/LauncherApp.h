// The launcher's application: reads the configuration from the current
// folder and shows the language dialog. It never runs a main loop: the
// dialog either ends the process or, closed, lets the start-up fail.
#pragma once

#include <wx/app.h>

class LauncherDialog;

class LauncherApp : public wxApp {
 public:
  // Always false, so that the toolkit ends with -1 when the dialog was
  // closed. The toolkit's own command-line handling in wxApp::OnInit is
  // skipped on purpose: the launcher ignores its arguments.
  bool OnInit() override;

 private:
  LauncherDialog* m_dialog = nullptr;  // the toolkit's clean-up deletes it
};
