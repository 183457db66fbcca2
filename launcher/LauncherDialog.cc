#include "launcher/LauncherDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "launcher/LaunchSeams.h"
#include "launcher/LauncherDirectory.h"
#include "launcher/LauncherIcon.h"

namespace {

constexpr int border = 5;
constexpr int comboId = 0;
constexpr int comboWidth = 200;
constexpr int buttonGap = 10;
// The code is never read: the process ends before the modal loop returns it.
constexpr int launchedCode = 2;

// The title's width in the bold GUI font, which a title bar may use: the
// dialog keeps room for the whole title.
int BoldTitleWidth(wxWindow* window, const wxString& title) {
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  wxClientDC dc(window);
  const wxFont previous = dc.GetFont();
  dc.SetFont(bold);
  const int width = dc.GetTextExtent(title).x;
  dc.SetFont(previous);
  return width;
}

}  // namespace

LauncherDialog::LauncherDialog(wxWindow* parent, const wxString& message, const wxString& title, const wxString& button,
                               wxArrayString languages, wxArrayString actions)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, wxDialogNameStr),
      m_actions(std::move(actions)) {
  SetIcon(LauncherIcon());

  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  mainSizer->SetMinSize(wxSize(BoldTitleWidth(this, title) + 10, -1));

  mainSizer->Add(new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0), 0,
                 wxALL | wxALIGN_CENTER, border);

  const wxString first = languages.empty() ? wxString() : languages[0];
  m_combo = new wxComboBox(this, comboId, first, wxDefaultPosition, wxSize(comboWidth, -1), languages, wxCB_READONLY,
                           wxDefaultValidator);
  // The first language starts selected; an empty one would select an empty entry, which must be picked by hand.
  m_combo->SetSelection(first.empty() ? wxNOT_FOUND : m_combo->FindString(first));
  mainSizer->Add(m_combo, 0, wxALL | wxALIGN_CENTER, border);

  // An empty label gives the stock label of wxID_YES.
  buttonRow->Add(new wxButton(this, wxID_YES, button, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator), 0,
                 wxALL, border);
  mainSizer->Add(buttonGap, buttonGap, 0, 0, 0);
  mainSizer->Add(buttonRow, 0, wxALL | wxALIGN_CENTER, border);

  SetSizer(mainSizer);
  SetAutoLayout(true);
  Centre(wxBOTH);
  Fit();
#ifdef __WXGTK__
  // GTK learns the window manager's frame only once the window is up, and then keeps the outer size, which cuts
  // the frame off the client area; sized and centred again then, the dialog is what it would have been.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown())
      CallAfter([this] {
        Fit();
        Centre(wxBOTH);
      });
  });
#endif
}

void LauncherDialog::OnButton(wxCommandEvent&) {
  const int selection = m_combo->GetSelection();
  if (selection < 0 || selection >= static_cast<int>(m_actions.size())) return;
  const SetupCommand command = BuildSetupCommand(launcherDirectory, m_actions[selection]);

  EndModal(launchedCode);
  const SetupRun run = launchSeams.run(command);
  if (!run.started) {
    wxMessageBox(run.failure, "Setup program not started", wxOK | wxICON_ERROR);
    launchSeams.exit(-1);
    return;
  }
  // Whatever the setup program returned, the launcher did its part.
  launchSeams.exit(0);
}

// clang-format off
wxBEGIN_EVENT_TABLE(LauncherDialog, wxDialog)
  EVT_BUTTON(wxID_YES, LauncherDialog::OnButton)
wxEND_EVENT_TABLE()
