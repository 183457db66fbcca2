// The launcher's own expansion of environment variables in configuration
// values, the same on every platform.
#pragma once

#include <wx/string.h>

// %NAME%, $NAME, ${NAME} and $(NAME), NAME made of letters, digits and '_',
// become the variable's value. A variable that is not set stays as
// written; a backslash directly before '%' or '$' keeps the sign (and is
// dropped).
wxString ExpandVariables(const wxString& text);
