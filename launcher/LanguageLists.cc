// The two lists that the languages and actions values are made of.
#include "launcher/LauncherConfig.h"

wxArrayString SplitList(const wxString& value) {
  wxArrayString list;
  size_t start = 0;
  for (size_t mark = value.find('#'); mark != wxString::npos; mark = value.find('#', start)) {
    list.Add(value.substr(start, mark - start));
    start = mark + 1;
  }
  list.Add(value.substr(start));
  return list;
}

bool ListsMismatch(const wxArrayString& languages, const wxArrayString& actions) {
  return languages.size() != actions.size();
}
