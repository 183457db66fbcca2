// While it lives, holds the errors that the toolkit logs instead of passing
// them to the log in use: they are the only sign of a program that could not
// be started where the exit code could also come from the program.
#pragma once

#include <wx/log.h>

class StartErrors : public wxLog {
 public:
  StartErrors() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~StartErrors() override { wxLog::SetActiveTarget(m_previous); }
  StartErrors(const StartErrors&) = delete;
  StartErrors& operator=(const StartErrors&) = delete;

  const wxString& Text() const { return m_text; }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

 private:
  wxLog* m_previous;
  wxString m_text;
};
