// Why the system would refuse to start a program, found before it is
// started: the toolkit reports a failed exec in its child as -1, just as it
// reports a program that ran and ended with 255.
#pragma once

#include <wx/string.h>

// Empty when the program can be executed; otherwise the system's text for
// the error that exec would give. A name without '/' is looked up along
// PATH, as execvp does.
wxString ProgramStartProblem(const wxString& program);
