/*
 * Splits a source text into lines and each line into blank-separated fields, dropping a UTF-8
 * byte-order mark, a CR before LF, and everything from a field that starts with '#'. Next must be
 * called before a line is read; Fault checks the current line's text before its comment.
 */
#include "tools/lexicon-writer/SourceLines.h"

#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/LexiconInputError.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

SourceLines::SourceLines(std::string_view text) : text(text) {
  if (this->text.substr(0, 3) == "\xEF\xBB\xBF") this->text.remove_prefix(3);
}

bool SourceLines::Next() {
  // A text that ends with a line feed has an empty last line after it.
  if (position > text.size()) return false;
  size_t end = text.find('\n', position);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(position, end - position);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position = end + 1;
  ++number;

  fields.clear();
  content = line;
  for (size_t pos = 0; pos < line.size();) {
    if (IsBlank(line[pos])) {
      ++pos;
      continue;
    }
    if (line[pos] == '#') {
      content = line.substr(0, pos);
      break;
    }
    size_t fieldEnd = pos;
    while (fieldEnd < line.size() && !IsBlank(line[fieldEnd])) ++fieldEnd;
    fields.push_back(line.substr(pos, fieldEnd - pos));
    pos = fieldEnd;
  }
  return true;
}

std::string_view SourceLines::Rest(size_t firstField) const {
  // Needs firstField within the fields; the span keeps the blanks between fields but not a comment
  // after them.
  const char* const first = fields[firstField].data();
  return {first, static_cast<size_t>(fields.back().data() + fields.back().size() - first)};
}

std::string SourceLines::Fault() const {
  bool high = false;
  for (char c : content) {
    if (c == '\0') return "a NUL byte in the line";
    if (c == '\r') return "a CR inside the line; lines end with LF or CR LF";
    high |= static_cast<unsigned char>(c) >= 0x80;
  }
  // Only a line with bytes of 0x80 and up is decoded, since pure ASCII is valid UTF-8.
  if (!high) return {};
  try {
    DecodeUtf8(content);
  } catch (const LexiconInputError& e) {
    return std::string(e.what()) + " of the line";
  }
  return {};
}
