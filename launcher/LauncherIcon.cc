#include "launcher/LauncherIcon.h"

#ifdef __WINDOWS__
// The program's icon group (LauncherIcon.rc), at the system's icon size.
wxIcon LauncherIcon() { return wxIcon("IDI_ICON1", wxBITMAP_TYPE_ICO_RESOURCE); }
#else
#include "launcher/LauncherIcon.xpm"

wxIcon LauncherIcon() { return wxIcon(launcherIconXpm); }
#endif
