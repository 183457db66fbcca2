#include "launcher/LauncherApp.h"

#include <wx/msgdlg.h>

#include "launcher/LauncherConfig.h"
#include "launcher/LauncherDialog.h"

bool LauncherApp::OnInit() {
  const LauncherConfig config = ReadLauncherConfig();
  const wxArrayString languages = SplitList(config.languages);
  const wxArrayString actions = SplitList(config.actions);
  // Said once; the dialog follows all the same, and a language without an action does nothing.
  if (ListsMismatch(languages, actions)) wxMessageBox("Error: Number of languages and actions do not match!");

  m_dialog = new LauncherDialog(nullptr, config.message, config.title, config.button, languages, actions);
  m_dialog->Centre(wxBOTH);
  m_dialog->ShowModal();
  return false;
}
