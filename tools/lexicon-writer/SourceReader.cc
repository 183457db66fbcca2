/*
 * Drives the reading of a sectioned source: ReadLines checks the whole text's form, then walks the
 * lines, handling "[name]" headers itself and passing other lines with fields in a known section
 * to the subclass's ReadLine. Each line runs under Recover, so a fault thrown by Fail ends only
 * that line.
 */
#include "tools/lexicon-writer/SourceReader.h"

#include <algorithm>

#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceForm.h"
#include "tools/lexicon-writer/SourceNumber.h"

SourceReader::SourceReader(std::string_view text, SourceFaults& faults, std::initializer_list<const char*> sectionNames)
    : faults(faults),
      sourceName(faults.SourceName()),
      text(text),
      sectionNames(sectionNames.begin(), sectionNames.end()) {}

void SourceReader::ReadLines() {
  // This throw is outside Recover, so a text of the wrong form ends the run with this one fault.
  if (const std::string fault = SourceFormFault(text); !fault.empty()) FailAt(0, fault);
  SourceLines lines(text);
  while (lines.Next()) {
    lineNumber = lines.Number();
    fields = lines.Fields();
    if (fields.empty()) continue;
    Recover([&] {
      // The line's bytes are checked first, so a line that is no valid text is never parsed.
      if (const std::string fault = lines.Fault(); !fault.empty()) Fail(fault);
      if (fields[0].front() == '[') {
        Header();
      } else {
        if (inSection) {
          ReadLine(lines);
        } else if (!afterBadHeader) {
          Fail("a line before the first section; begin with " + SectionList(" or "));
        }
      }
    });
  }
}

void SourceReader::Header() {
  const std::string_view header = fields[0];
  // The lines under a header that names no section would only be read
  // into the wrong one; they wait for the next good header.
  inSection = false;
  // Set by every header, so only lines before the first header fail; lines under an unknown header
  // are skipped without a fault.
  afterBadHeader = true;
  if (header.size() >= 2 && header.back() == ']') {
    const auto found = std::find(sectionNames.begin(), sectionNames.end(), header.substr(1, header.size() - 2));
    // For an unknown name this is the count of names, which inSection being false keeps unused.
    section = static_cast<size_t>(found - sectionNames.begin());
    inSection = found != sectionNames.end();
  }
  // A header with more fields, such as "[words] x", still opens its section before this fault ends
  // the line, so the lines under it are read.
  if (fields.size() != 1 || header.back() != ']') Fail("a section header is a line of its own: " + SectionList(" or "));
  if (!inSection) Fail("unknown section " + std::string(header) + "; the sections are " + SectionList(" and "));
}

std::string SourceReader::SectionList(const char* conjunction) const {
  std::string list;
  for (size_t i = 0; i < sectionNames.size(); ++i) {
    if (i > 0) list += i + 1 == sectionNames.size() ? conjunction : ", ";
    list += "[" + sectionNames[i] + "]";
  }
  return list;
}

void SourceReader::FailAt(uint32_t line, const std::string& message) const {
  throw SourceError(sourceName, line, message);
}

void SourceReader::Once(uint32_t& firstLine, const char* what) const {
  if (firstLine != 0) Fail(std::string(what) + " is given twice (first at line " + std::to_string(firstLine) + ")");
  firstLine = lineNumber;
}

uint32_t SourceReader::Number(std::string_view field, uint32_t max, const std::string& what) const {
  const auto value = ParseSourceNumber(field, max);
  if (!value) Fail(what + " \"" + std::string(field) + "\" is no number from 0 to " + std::to_string(max));
  return *value;
}
