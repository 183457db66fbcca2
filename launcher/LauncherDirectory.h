// The launcher's own folder, from its first command-line argument: up to
// and including the last separator ('\' on Windows, '/' elsewhere), empty
// when there is none. Set once at start-up; the dialog's button reads it.
#pragma once

#include <wx/string.h>

extern wxString launcherDirectory;

wxString LauncherDirectoryOf(const wxString& firstArgument);

// The same with the separator given, so that either platform's rule can be
// checked on any platform.
wxString LauncherDirectoryOf(const wxString& firstArgument, wxUniChar separator);
