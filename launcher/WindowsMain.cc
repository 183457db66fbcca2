// The launcher's entry on Windows: the NT family only, the toolkit given
// what Windows handed the program, the launcher's folder from the program's
// path on the wide command line. A function of its own, since the toolkit
// already has a wxEntry with WinMain's four parameters.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/msw/private.h>  // wxSetInstance
#include <wx/msw/wrapwin.h>  // <windows.h> as the toolkit includes it
#include <wx/utils.h>

#include <string>
#include <vector>

#include "launcher/LauncherApp.h"
#include "launcher/LauncherDirectory.h"

wxIMPLEMENT_APP_NO_MAIN(LauncherApp);

namespace {

int LauncherEntry(HINSTANCE instance, int showCommand) {
  if ((wxGetOsVersion() & wxOS_WINDOWS_NT) == 0) {
    MessageBoxW(nullptr, L"This program uses Unicode and requires Windows NT/2000/XP.\n\nProgram aborted.",
                L"wxWidgets Fatal Error", MB_ICONERROR | MB_OK);
    return -1;
  }
  wxSetInstance(instance);
  wxApp::m_nCmdShow = showCommand;

  // The program's path may be quoted for its blanks; the DOS rules take the quotes away.
  const wchar_t* commandLine = GetCommandLineW();
  const wxArrayString arguments =
      commandLine ? wxCmdLineParser::ConvertStringToArgs(commandLine, wxCMD_LINE_SPLIT_DOS) : wxArrayString();
  if (!arguments.empty()) launcherDirectory = LauncherDirectoryOf(arguments[0]);

  // The toolkit may change the vector, so it gets copies of its own, ended by a null entry.
  std::vector<std::wstring> copies;
  for (const wxString& argument : arguments) copies.push_back(argument.ToStdWstring());
  std::vector<wchar_t*> argv;
  for (std::wstring& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(copies.size());
  return wxEntry(argc, argv.data());
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return LauncherEntry(instance, showCommand);
}
