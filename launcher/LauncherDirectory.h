// The launcher's own folder, from its first command-line argument: up to
// and including the last separator ('\' on Windows, '/' elsewhere), empty
// when there is none. Set once at start-up; the dialog's button reads it.
#pragma once

#include <wx/string.h>

extern wxString launcherDirectory;

wxString LauncherDirectoryOf(const wxString& firstArgument);
