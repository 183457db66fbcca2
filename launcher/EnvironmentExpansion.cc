// Environment variables in configuration values. The toolkit's own
// expansion is switched off: it takes %NAME% on Windows only, while a
// configuration must read the same on every platform.
#include "launcher/EnvironmentExpansion.h"

#include <wx/utils.h>

namespace {

bool IsNameCharacter(wxUniChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

size_t NameLength(const wxString& text, size_t start) {
  size_t end = start;
  while (end < text.length() && IsNameCharacter(text[end])) ++end;
  return end - start;
}

// A complete form at a '%' or '$': where its name lies and how long the whole
// form is (0 when there is none).
struct Reference {
  size_t nameStart = 0;
  size_t nameLength = 0;
  size_t length = 0;
};

Reference ReferenceAt(const wxString& text, size_t at) {
  const auto enclosed = [&](size_t nameStart, wxUniChar close) {
    const size_t length = NameLength(text, nameStart);
    const bool closed = length > 0 && nameStart + length < text.length() && text[nameStart + length] == close;
    return closed ? Reference{nameStart, length, nameStart + length + 1 - at} : Reference{};
  };
  if (text[at] == '%') return enclosed(at + 1, '%');
  if (at + 1 < text.length() && text[at + 1] == '{') return enclosed(at + 2, '}');
  if (at + 1 < text.length() && text[at + 1] == '(') return enclosed(at + 2, ')');
  const size_t length = NameLength(text, at + 1);
  return length > 0 ? Reference{at + 1, length, length + 1} : Reference{};
}

bool IsSign(wxUniChar c) { return c == '%' || c == '$'; }

}  // namespace

wxString ExpandVariables(const wxString& text) {
  wxString result;
  size_t at = 0;
  while (at < text.length()) {
    const wxUniChar c = text[at];
    if (c == '\\' && at + 1 < text.length() && IsSign(text[at + 1])) {
      result += text[at + 1];
      at += 2;
      continue;
    }
    const Reference reference = IsSign(c) ? ReferenceAt(text, at) : Reference{};
    if (reference.length == 0) {
      result += c;
      ++at;
      continue;
    }
    wxString value;
    if (wxGetEnv(text.substr(reference.nameStart, reference.nameLength), &value))
      result += value;
    else
      result += text.substr(at, reference.length);
    at += reference.length;
  }
  return result;
}
