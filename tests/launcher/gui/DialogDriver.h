// Builds launcher dialogs for the tests and plays the user's part in them.
#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "launcher/LauncherDialog.h"

inline wxArrayString Strings(const std::vector<wxString>& entries) {
  wxArrayString strings;
  for (const wxString& entry : entries) strings.push_back(entry);
  return strings;
}

struct DialogTexts {
  wxString message = "Choose the language to install.";
  wxString title = "Sami proofing tools";
  wxString button = "Install";
  std::vector<wxString> languages = {L"Julevsámegiella", L"Davvisámegiella"};
  std::vector<wxString> actions = {"lule-setup.sh --language smj", "northern-setup.sh --language sme"};
};

inline std::unique_ptr<LauncherDialog> MakeDialog(const DialogTexts& texts) {
  return std::make_unique<LauncherDialog>(nullptr, texts.message, texts.title, texts.button, Strings(texts.languages),
                                          Strings(texts.actions));
}

inline wxComboBox& ComboOf(wxWindow& dialog) { return *wxStaticCast(dialog.FindWindow(0), wxComboBox); }
inline wxButton& ButtonOf(wxWindow& dialog) { return *wxStaticCast(dialog.FindWindow(wxID_YES), wxButton); }
inline wxStaticText& MessageOf(wxWindow& dialog) {
  for (wxWindow* child : dialog.GetChildren())
    if (child->IsKindOf(wxCLASSINFO(wxStaticText))) return *static_cast<wxStaticText*>(child);
  throw std::logic_error("the dialog has no message line");
}

// A click on the button as the toolkit delivers it.
inline void Press(wxWindow& dialog) {
  wxButton& button = ButtonOf(dialog);
  wxCommandEvent click(wxEVT_BUTTON, wxID_YES);
  click.SetEventObject(&button);
  button.ProcessWindowEvent(click);
}

// Shows the dialog modally, does the steps once its loop runs, then closes it
// as its close box would (which does nothing more once the steps ended it);
// returns what ShowModal returned.
inline int ShowAndDo(wxDialog& dialog, std::function<void()> steps) {
  wxTheApp->CallAfter([&dialog, steps] {
    steps();
    dialog.Close();
  });
  return dialog.ShowModal();
}
