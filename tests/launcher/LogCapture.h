// The toolkit's log messages, kept for the length of a test instead of
// being printed.
#pragma once

#include <wx/log.h>

#include <string>
#include <utility>
#include <vector>

class LogCapture : public wxLog {
 public:
  LogCapture() : previous(wxLog::SetActiveTarget(this)) {}
  ~LogCapture() override { wxLog::SetActiveTarget(previous); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether a message of that level holds the text.
  bool Holds(wxLogLevel level, const std::string& text) const {
    for (const auto& [recordLevel, message] : records)
      if (recordLevel == level && message.find(text) != std::string::npos) return true;
    return false;
  }
  bool HoldsWarningOrError() const {
    for (const auto& record : records)
      if (record.first <= wxLOG_Warning) return true;
    return false;
  }
  // Every message, one a line, for a failing test's output.
  std::string Text() const {
    std::string text;
    for (const auto& record : records) text += record.second + "\n";
    return text;
  }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    records.emplace_back(level, message.utf8_string());
  }

 private:
  wxLog* previous;
  std::vector<std::pair<wxLogLevel, std::string>> records;
};
