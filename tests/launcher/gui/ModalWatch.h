// Stands in for the user at the launcher's modal dialogs while it lives:
// every message box is recorded and answered with OK without being shown;
// any other modal dialog is shown, and `onShow` runs once its modal loop is
// going, to press or close it.
#pragma once

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

class ModalWatch : public wxModalDialogHook {
 public:
  struct Box {
    wxString message;
    wxString caption;
    long style;
  };

  ModalWatch() { Register(); }

  std::function<void(wxDialog&)> onShow;
  std::vector<Box> boxes;
  wxDialog* shown = nullptr;  // the last modal dialog shown

 protected:
  int Enter(wxDialog* dialog) override {
    // The toolkit's own class check: wxDynamicCast casts before it checks.
    if (dialog->IsKindOf(wxCLASSINFO(wxMessageDialog))) {
      auto* box = static_cast<wxMessageDialog*>(dialog);
      boxes.push_back({box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle()});
      return wxID_OK;
    }
    shown = dialog;
    if (onShow) wxTheApp->CallAfter([this, dialog] { onShow(*dialog); });
    return wxID_NONE;
  }
};
