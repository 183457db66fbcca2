// The command that runs a language's setup program: the launcher's folder
// directly followed by the action. The action's program part (to the
// closing quote when it starts with one, else to the first blank or tab)
// is kept whole, so that a blank in the folder cannot change which program
// runs; the rest follows unchanged.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct SetupCommand {
  // Windows: one command line whose program part (folder and program) is
  // quoted. Empty when folder and action are.
  wxString commandLine;
  // Elsewhere: the program (folder and program part), then the rest of the
  // action split by the DOS rules; started without a shell. Empty when
  // folder and action are.
  wxArrayString arguments;
};

SetupCommand BuildSetupCommand(const wxString& directory, const wxString& action);
