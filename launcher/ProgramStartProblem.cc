#include "launcher/ProgramStartProblem.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cstdlib>

namespace {

// 0 when the file is a program that may be executed, else exec's errno.
int ExecError(const wxString& path) {
  struct stat status;
  if (stat(path.fn_str(), &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return EACCES;
  return access(path.fn_str(), X_OK) == 0 ? 0 : errno;
}

int SearchError(const wxString& name) {
  const char* path = std::getenv("PATH");
  // execvp refuses a file that it found without permission only when no later folder holds the program.
  int error = ENOENT;
  for (const wxString& folder : wxStringTokenize(path ? path : "/bin:/usr/bin", ":", wxTOKEN_RET_EMPTY_ALL)) {
    const int candidate = ExecError((folder.empty() ? wxString(".") : folder) + "/" + name);
    if (candidate == 0) return 0;
    if (candidate == EACCES) error = EACCES;
  }
  return error;
}

}  // namespace

wxString ProgramStartProblem(const wxString& program) {
  int error = ENOENT;
  if (!program.empty()) error = program.Contains("/") ? ExecError(program) : SearchError(program);
  return error == 0 ? wxString() : wxSysErrorMsgStr(error);
}
