// Reading the launcher's configuration file.
#include "launcher/LauncherConfig.h"

#include <wx/fileconf.h>

#include "launcher/EnvironmentExpansion.h"

namespace {

// Some broken lines trip the toolkit's own consistency checks while it
// parses the file: a double quote inside a quoted value (the check of its
// warning's arguments) and a line with nothing before its '='. Under a GUI a
// failed check asks the user whether to stop the program, but a broken line
// must reach the log and nothing more.
class ToolkitChecksOff {
 public:
  ToolkitChecksOff() : previous(wxSetAssertHandler(nullptr)) {}
  ~ToolkitChecksOff() { wxSetAssertHandler(previous); }
  ToolkitChecksOff(const ToolkitChecksOff&) = delete;
  ToolkitChecksOff& operator=(const ToolkitChecksOff&) = delete;

 private:
  wxAssertHandler_t previous;
};

// The file is parsed, and the checks are on again, before this returns. A
// relative name stays relative to the current folder: neither the user's
// profile nor a global file takes part.
wxFileConfig OpenConfig(const wxString& fileName) {
  const ToolkitChecksOff checksOff;
  return wxFileConfig(wxString(), wxString(), fileName, wxString(),
                      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, wxConvLocal);
}

}  // namespace

LauncherConfig ReadLauncherConfig(const wxString& fileName) {
  wxFileConfig config = OpenConfig(fileName);
  config.SetExpandEnvVars(false);
  const auto read = [&config](const char* key) { return ExpandVariables(config.Read(key, wxString())); };
  LauncherConfig values;
  values.message = read("message");
  values.title = read("title");
  values.button = read("button");
  values.languages = read("languages");
  values.actions = read("actions");
  return values;
}
