#include "tools/lexicon-writer/SourceForm.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* saveAsUtf8 = "; save it as UTF-8";

// UTF-16 without a byte-order mark: the text of a source is mostly ASCII,
// whose every other byte is then NUL.
const char* Utf16ByNulBytes(std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), 512) & ~size_t{1};
  size_t nul[2] = {0, 0};
  for (size_t i = 0; i < length; ++i)
    if (text[i] == '\0') ++nul[i % 2];
  const size_t units = length / 2;
  if (units == 0) return nullptr;
  if (nul[0] == 0 && nul[1] * 2 >= units) return "little-endian";
  if (nul[1] == 0 && nul[0] * 2 >= units) return "big-endian";
  return nullptr;
}

}  // namespace

Utf16Form FindUtf16Form(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return {"little-endian", true};
  if (text.starts_with("\xFE\xFF")) return {"big-endian", true};
  return {Utf16ByNulBytes(text), false};
}

std::string SourceFormFault(std::string_view text) {
  if (const Utf16Form form = FindUtf16Form(text); form.order != nullptr)
    return std::string("the source is UTF-16 ") + form.order + saveAsUtf8;
  // The first line end tells how the file ends its lines; a CR alone would
  // make the whole file one line.
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] != '\n')
    return "lines end with CR alone; use LF or CR LF";
  return {};
}
