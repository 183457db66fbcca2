#include "launcher/LauncherIcon.h"

#include "launcher/LauncherIcon.xpm"

wxIcon LauncherIcon() { return wxIcon(launcherIconXpm); }
