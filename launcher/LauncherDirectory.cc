// The launcher's folder: every action is taken relative to it.
#include "launcher/LauncherDirectory.h"

wxString launcherDirectory;

wxString LauncherDirectoryOf(const wxString& firstArgument, wxUniChar separator) {
  const size_t last = firstArgument.rfind(separator);
  return last == wxString::npos ? wxString() : firstArgument.substr(0, last + 1);
}

wxString LauncherDirectoryOf(const wxString& firstArgument) {
#ifdef __WINDOWS__
  return LauncherDirectoryOf(firstArgument, '\\');
#else
  // Linux paths hold no backslashes; with only '\' every folder would be empty.
  return LauncherDirectoryOf(firstArgument, '/');
#endif
}
