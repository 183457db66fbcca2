// The launcher's window icon: on Windows the program's own icon group, which
// is also the program file's icon; elsewhere the same picture drawn into the
// program, so that no file has to be found at run time.
#pragma once

#include <wx/icon.h>

wxIcon LauncherIcon();
