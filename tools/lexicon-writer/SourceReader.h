// What the readers of the compilers' sources share: the lines of a source
// in sections ("[name]" headers, each followed by the lines of its
// section; a section may come back), faults reported with the line they
// were found on, settings given once, and numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon-writer/SourceLines.h"

class SourceReader {
 protected:
  SourceReader(std::string_view text, const std::string& sourceName, std::initializer_list<const char*> sectionNames);
  virtual ~SourceReader() = default;

  // Hands every line that holds fields, after the first header, to
  // ReadLine with lineNumber, fields and section set. Throws SourceError.
  void ReadLines();
  virtual void ReadLine(const SourceLines& lines) = 0;

  [[noreturn]] void Fail(const std::string& message) const { FailAt(lineNumber, message); }
  [[noreturn]] void FailAt(uint32_t line, const std::string& message) const;
  // Records the line of a setting that may be given once at most.
  void Once(uint32_t& firstLine, const char* what) const;
  // A number of the source's notation (decimal, or hexadecimal after 0x)
  // from 0 to max.
  uint32_t Number(std::string_view field, uint32_t max, const std::string& what) const;

  const std::string& sourceName;
  uint32_t lineNumber = 0;
  std::vector<std::string_view> fields;
  size_t section = 0;  // an index into the section names

 private:
  void Header();
  // The sections as "[a], [b] or [c]", with the conjunction given.
  std::string SectionList(const char* conjunction) const;

  std::string_view text;
  std::vector<std::string> sectionNames;
  bool inSection = false;
};
