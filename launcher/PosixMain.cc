// The launcher's entry outside Windows: its folder from the path it was
// started by, then the toolkit, which creates the application and runs it.
#include <wx/app.h>
#include <wx/init.h>

#include "launcher/LauncherApp.h"
#include "launcher/LauncherDirectory.h"

wxIMPLEMENT_APP_NO_MAIN(LauncherApp);

int main(int argc, char** argv) {
  if (argc > 0) launcherDirectory = LauncherDirectoryOf(wxString(argv[0], *wxConvFileName));
  // -1 when the toolkit cannot start (no display) or when the dialog was closed.
  return wxEntry(argc, argv);
}
