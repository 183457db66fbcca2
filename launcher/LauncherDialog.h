// The launcher's only window: the configured message, a read-only list of
// the languages and one button that runs the chosen language's setup
// program from the launcher's folder.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;

class LauncherDialog : public wxDialog {
 public:
  // Entry i of the actions belongs to entry i of the languages. The dialog
  // is created hidden.
  LauncherDialog(wxWindow* parent, const wxString& message, const wxString& title, const wxString& button,
                 wxArrayString languages, wxArrayString actions);

 private:
  void OnButton(wxCommandEvent& event);

  wxComboBox* m_combo;
  wxArrayString m_actions;

  wxDECLARE_EVENT_TABLE();
};
