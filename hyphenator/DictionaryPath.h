// Where a hyphenation lexicon's dictionary lies: beside its pattern file,
// under a name made from the pattern file's name. Only the last path
// component is rewritten, so a folder or a server name never changes: the
// first "pat" of the file name becomes "dic"; else "-dic" goes before the
// name's last '.'; else it is appended. The demonstration host names the
// same file when an open fails.
#pragma once

#include <string>

std::u16string DeriveDictionaryPath(const std::u16string& patternPath);
