// The launcher's configuration: five texts from "seltavo.ini" in the
// current folder, read from the file's root group, and the two lists made
// from the last two.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct LauncherConfig {
  wxString message;
  wxString title;
  wxString button;
  wxString languages;  // names separated by '#'
  wxString actions;    // one command per language, separated by '#'
};

constexpr const char* launcherConfigName = "seltavo.ini";

// Reads the file named (relative names against the current folder) as 8-bit
// text in the system's code page. A missing or unreadable file leaves every
// value empty; the toolkit's log receives its warnings. Environment
// variables in the values are expanded by ExpandVariables, never by the
// toolkit.
LauncherConfig ReadLauncherConfig(const wxString& fileName = launcherConfigName);

// The parts before each '#' and the rest: never empty, entries kept as
// they are.
wxArrayString SplitList(const wxString& value);

// Whether the lists differ in length (the launcher then says so once).
bool ListsMismatch(const wxArrayString& languages, const wxArrayString& actions);
