// What the hosts read from outside: the text they check, and the file names
// they hand to a library, which takes UTF-16. Whatever cannot be read or
// decoded is refused with the reason, named as the user gave it.
#pragma once

#include <string>

// The name under which a text is reported: the file's, or "standard input"
// for an empty name or "-".
std::string TextName(const std::string& file);

// The text of the file, or of standard input, decoded from UTF-8 (a
// byte-order mark skipped). False, with "NAME: reason" in problem, for a
// folder, a file that cannot be read, a text in UTF-16 (with or without a
// byte-order mark) or in any other code page.
bool ReadUtf8Text(const std::string& file, std::u16string& text, std::string& problem);

// The name in UTF-16; false, with "NAME: reason" in problem, for a name
// that is not UTF-8.
bool WideName(const std::string& name, std::u16string& wide, std::string& problem);
