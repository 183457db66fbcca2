// Stands in for a setup program under the launcher's tests: writes its
// working folder and its arguments, one a line in brackets, into "record"
// beside itself, after a pause that the launcher must wait out, and ends
// with 3, which the launcher must not pass on.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  Sleep(300);
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring record = self;
  record.erase(record.rfind(L'\\') + 1);
  record += L"record";
  FILE* file = _wfopen(record.c_str(), L"w");
  if (!file) return 1;
  std::fwprintf(file, L"%ls\n", folder);
  for (int i = 1; i < argc; ++i) std::fwprintf(file, L"[%ls]\n", argv[i]);
  std::fclose(file);
  return 3;
}
