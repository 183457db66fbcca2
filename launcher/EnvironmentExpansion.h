// The launcher's own expansion of environment variables in configuration
// values, the same on every platform.
#pragma once

#include <wx/string.h>

// %NAME%, $NAME, ${NAME} and $(NAME), NAME made of letters, digits and '_',
// become the variable's value. A variable that is not set stays as
// written; a backslash directly before '%' or '$' keeps the sign (and is
// dropped).
//
// In detail:
// - Letters and digits are ASCII ones; $NAME takes the longest name there
//   is ("$DIR.exe" is DIR followed by ".exe").
// - A sign that starts no complete form ("100%", "$", "${}", "${NAME" or
//   "$(NAME}") is plain text.
// - A variable that is set to an empty value is expanded to nothing; values
//   are inserted as they are, never expanded again.
// - Scanning goes on after a form whether it was expanded or not, so the
//   closing '%' of an unset %NAME% never opens another one.
// - Any other backslash is plain text; "\\$" is a backslash and a literal
//   '$'.
wxString ExpandVariables(const wxString& text);
