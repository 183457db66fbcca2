// Why the system would refuse to start a program, found before it is
// started: the toolkit's child reports a failed exec only as exit code -1,
// which a program that ran can return too.
#pragma once

#include <wx/string.h>

// Empty when the program can be executed; otherwise the system's text for
// the error that exec would give. A name without '/' is looked up along
// PATH, as execvp does.
wxString ProgramStartProblem(const wxString& program);
