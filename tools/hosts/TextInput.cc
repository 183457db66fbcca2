/*
 * Reads a host's text input and turns it into UTF-16: ReadBytes takes the raw bytes from a file or
 * standard input, ReadUtf8Text refuses UTF-16 input by name, drops a UTF-8 byte-order mark and
 * decodes the rest, and WithLine adds a line number to a decoding fault. WideName converts a
 * command-line name in the same way.
 */
#include "tools/hosts/TextInput.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/LexiconInputError.h"
#include "tools/lexicon-writer/SourceForm.h"

namespace {

// For standard input the unique_ptr holds null, so this deleter is never called and stdin stays
// open.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// errno may still be 0 after a failed call, and strerror(0) would not say so plainly.
std::string Reason(int error) { return error == 0 ? std::string("unknown error") : std::strerror(error); }

// The bytes of a file or of standard input; false with the reason.
bool ReadBytes(const std::string& file, std::string& bytes, std::string& problem) {
  const bool standardInput = file.empty() || file == "-";
  std::error_code ignored;
  // A directory is refused by its kind before it is opened, so the message says what it is; if the
  // status check itself fails, the open below reports its own reason.
  if (!standardInput && std::filesystem::is_directory(file, ignored)) {
    problem = "is a directory; the text is a file";
    return false;
  }
  errno = 0;
  std::unique_ptr<std::FILE, CloseFile> opened(standardInput ? nullptr : std::fopen(file.c_str(), "rb"));
  std::FILE* in = standardInput ? stdin : opened.get();
  if (in == nullptr) {
    problem = "cannot be opened: " + Reason(errno);
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    errno = 0;
    // A full buffer means more may follow; a short count ends the loop, and ferror tells end of
    // file (true, even for an empty file) from a failed read.
    const size_t count = std::fread(buffer, 1, sizeof buffer, in);
    bytes.append(buffer, count);
    if (count == sizeof buffer) continue;
    if (!std::ferror(in)) return true;
    problem = "cannot be read: " + Reason(errno);
    return false;
  }
}

// "invalid UTF-8 at byte 7" made "invalid UTF-8 at byte 7 (line 2)".
std::string WithLine(const std::string& fault, std::string_view bytes) {
  const size_t at = fault.rfind(' ');
  const size_t byte = std::strtoull(fault.c_str() + at + 1, nullptr, 10);
  if (byte == 0 || byte > bytes.size()) return fault;
  const size_t lines = 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + (byte - 1), '\n'));
  return fault + " (line " + std::to_string(lines) + ")";
}

}  // namespace

std::string TextName(const std::string& file) { return file.empty() || file == "-" ? "standard input" : file; }

bool ReadUtf8Text(const std::string& file, std::u16string& text, std::string& problem) {
  std::string bytes;
  if (!ReadBytes(file, bytes, problem)) {
    problem = TextName(file) + ": " + problem;
    return false;
  }
  // Checked before decoding, so UTF-16 text is named for what it is instead of being reported as
  // invalid UTF-8 at its first byte.
  if (const Utf16Form form = FindUtf16Form(bytes); form.order != nullptr) {
    problem = TextName(file) + ": the text is UTF-16 " + form.order +
              (form.marked ? ", with a byte-order mark" : ", without a byte-order mark") + "; save it as UTF-8";
    return false;
  }
  std::string_view content(bytes);
  // The mark is dropped before decoding, so byte numbers in a fault count from the text after the
  // mark, as WithLine counts them.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  try {
    text = DecodeUtf8(content);
  } catch (const LexiconInputError& fault) {
    problem = TextName(file) + ": the text is not UTF-8: " + WithLine(fault.what(), content) +
              "; save it as UTF-8 (it may be in Latin-1 or another code page)";
    return false;
  }
  return true;
}

// A name that is not valid UTF-8 is refused with the decoder's own reason, since the library is
// given names only as UTF-16.
bool WideName(const std::string& name, std::u16string& wide, std::string& problem) {
  try {
    wide = DecodeUtf8(name);
    return true;
  } catch (const LexiconInputError& fault) {
    problem = name + ": the name is not UTF-8 (" + std::string(fault.what()) +
              "); the library takes names in UTF-16, which the host makes from UTF-8";
    return false;
  }
}
