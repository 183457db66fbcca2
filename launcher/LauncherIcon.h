// The launcher's window icon, drawn into the program so that no resource
// or file has to be found at run time.
#pragma once

#include <wx/icon.h>

wxIcon LauncherIcon();
