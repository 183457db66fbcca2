// The lines of a compiler source, as every source format reads them: UTF-8
// text, lines that end with LF or CR LF, a byte-order mark at the start
// skipped; fields separated by blanks and TABs, and a field that begins
// with '#' starting a comment that runs to the end of the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SourceLines {
 public:
  explicit SourceLines(std::string_view text);

  // Moves to the next line (the first one on the first call): false when
  // none is left.
  bool Next();
  // From 1.
  uint32_t Number() const { return number; }
  // None for a blank or comment line. The fields point into the text.
  const std::vector<std::string_view>& Fields() const { return fields; }
  // The text from the start of a field to the end of the last one, for a
  // value that may hold blanks.
  std::string_view Rest(size_t firstField) const;
  // What makes the line unreadable before its comment (a NUL byte, a CR
  // that ends no line, bytes that are no UTF-8), or an empty string.
  std::string Fault() const;

 private:
  std::string_view text;
  size_t position = 0;
  uint32_t number = 0;
  std::string_view content;  // the line up to its comment
  std::vector<std::string_view> fields;
};
