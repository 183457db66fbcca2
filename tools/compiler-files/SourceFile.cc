#include "tools/compiler-files/SourceFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>

#include "platform/Platform.h"
#include "tools/compiler-files/FileKind.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceForm.h"

namespace {

// Reads in steps of this size; only the growth past the size seen at the
// start costs a copy.
constexpr size_t readStep = size_t{1} << 20;

struct CloseFile {
  void operator()(platform::File* file) const { platform::CloseFile(file); }
};

// Counts the lines of the text as it comes in and refuses the first one
// that grows past the bound, without waiting for its end.
class LineBound {
 public:
  LineBound(const std::string& path, size_t limit) : path(path), limit(limit) {}

  void Check(std::string_view added) {
    for (size_t start = 0; start < added.size();) {
      const size_t end = added.find('\n', start);
      const size_t length = (end == std::string_view::npos ? added.size() : end) - start;
      if (length > limit - lineLength)
        throw SourceError(path, line, "the line is longer than " + std::to_string(limit) + " bytes");
      if (end == std::string_view::npos) {
        lineLength += length;
        return;
      }
      lineLength = 0;
      ++line;
      start = end + 1;
    }
  }

 private:
  const std::string& path;
  size_t limit;
  size_t lineLength = 0;
  uint32_t line = 1;
};

SourceError TooLarge(const std::string& path, const SourceBounds& bounds) {
  return SourceError(path, 0,
                     "has more than " + std::to_string(bounds.sourceBytes) + " bytes, the most a source may have");
}

std::string ReadRegularFile(const std::string& path, const SourceBounds& bounds) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) throw SourceError(path, 0, "cannot be read: " + error.message());
  if (!std::filesystem::is_regular_file(status))
    throw SourceError(path, 0, "is " + FileKind(status.type()) + "; a source is a regular file");
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > bounds.sourceBytes) throw TooLarge(path, bounds);

  // The platform's open refuses whatever is no regular file by the type of
  // what it opened, so a name swapped since the look above is refused too.
  errno = 0;
  const std::unique_ptr<platform::File, CloseFile> file(
      platform::OpenFileNarrow(path.c_str(), platform::FileMode::Read));
  if (!file) {
    const int reason = errno;
    throw SourceError(path, 0,
                      reason == 0 ? "cannot be opened" : "cannot be opened: " + std::string(std::strerror(reason)));
  }

  std::string text;
  text.reserve((error ? 0 : size) + readStep);
  LineBound lines(path, bounds.lineBytes);
  for (;;) {
    const size_t start = text.size();
    text.resize(start + readStep);
    const int64_t count = platform::ReadFile(file.get(), text.data() + start, readStep);
    if (count < 0)
      throw SourceError(path, 0, "cannot be read: reading failed after " + std::to_string(start) + " bytes");
    text.resize(start + static_cast<size_t>(count));
    if (count == 0) return text;
    if (text.size() > bounds.sourceBytes) throw TooLarge(path, bounds);
    try {
      lines.Check(std::string_view(text).substr(start));
    } catch (const SourceError&) {
      // A file whose lines end with CR alone is one long line: named for
      // what it is.
      if (const std::string fault = SourceFormFault(text); !fault.empty()) throw SourceError(path, 0, fault);
      throw;
    }
  }
}

}  // namespace

std::string ReadSourceFile(const std::string& path, const SourceBounds& bounds) {
  try {
    return ReadRegularFile(path, bounds);
  } catch (const std::bad_alloc&) {
    // The text is given back by now, so the message fits.
    throw SourceError(path, 0, "cannot be read: out of memory");
  }
}
