#include "tools/compiler-files/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Platform.h"
#include "tools/compiler-files/FileKind.h"
#include "tools/lexicon-writer/SourceError.h"

namespace {

// ": No space left on device" after a failure, from the errno of the call
// that failed; nothing when that call told no reason.
std::string Reason(int error) { return error == 0 ? std::string() : std::string(": ") + std::strerror(error); }

}  // namespace

void CheckOutputName(const std::string& source, const std::string& output) {
  std::error_code error;
  if (std::filesystem::equivalent(source, output, error))
    throw SourceError(output, 0, "is the same file as the source " + source + "; the output must be another file");
  // A rename would put the output in the place of a device or a FIFO.
  const std::filesystem::file_status status = std::filesystem::status(output, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw SourceError(output, 0, "is " + FileKind(status.type()) + "; the output is a regular file");
  // A name that cannot be looked at (a loop of links, a folder on its way
  // that is a file) would fail the write after the whole compile.
  if (status.type() == std::filesystem::file_type::none && error)
    throw SourceError(output, 0, "cannot be written: " + error.message());
}

void WriteOutputFile(const std::string& output, const std::vector<uint8_t>& bytes) {
  // The target of a link gets the bytes and the link stays.
  std::string target;
  if (!platform::FinalPathNarrow(output.c_str(), target)) target = output;
  std::string temporary;
  errno = 0;
  platform::File* file = platform::CreateFileBesideNarrow(target.c_str(), temporary);
  if (file == nullptr)
    throw SourceError(output, 0, "cannot be written: no new file can be made in its folder" + Reason(errno));
  // Synced before the rename, so that a crash cannot put an empty file in
  // the place of a good one. The first failure's reason is the one told.
  errno = 0;
  bool written = platform::WriteFile(file, bytes.data(), bytes.size()) && platform::SyncFile(file);
  int error = errno;
  written = platform::CloseFile(file) && written;
  if (error == 0) error = errno;
  if (written) {
    errno = 0;
    if (platform::ReplaceFileNarrow(temporary.c_str(), target.c_str())) return;
    error = errno;
  }
  platform::RemoveFileNarrow(temporary.c_str());
  throw SourceError(output, 0, (written ? "cannot be replaced" : "cannot be written") + Reason(error));
}
