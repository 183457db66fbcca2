#include "launcher/StartErrors.h"

void StartErrors::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) {
  if (level <= wxLOG_Error) {
    if (!m_text.empty()) m_text += '\n';
    m_text += message;
  } else if (m_previous) {
    // Anything milder is none of the launcher's business: it goes where it went before.
    m_previous->LogRecord(level, message, info);
  }
}
