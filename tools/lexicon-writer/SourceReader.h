// What the readers of the compilers' sources share: the lines of a source
// in sections ("[name]" headers, each followed by the lines of its
// section; a section may come back), faults reported with the line they
// were found on and gathered a line at a time, settings given once, and
// numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/lexicon-writer/SourceLines.h"

class SourceReader {
 protected:
  SourceReader(std::string_view text, SourceFaults& faults, std::initializer_list<const char*> sectionNames);
  virtual ~SourceReader() = default;

  // Hands every line that holds fields, after the first header, to
  // ReadLine with lineNumber, fields and section set; a line that fails is
  // added to the faults and the next one read. Throws SourceError at once
  // for a text that is not in the source's form (SourceFormFault).
  void ReadLines();
  virtual void ReadLine(const SourceLines& lines) = 0;

  // Fail ends the line (or the entry that Recover runs) with a fault.
  [[noreturn]] void Fail(const std::string& message) const { FailAt(lineNumber, message); }
  [[noreturn]] void FailAt(uint32_t line, const std::string& message) const;
  // Runs step; a fault it fails with is added to the faults.
  template <typename Step>
  void Recover(Step&& step) {
    try {
      step();
    } catch (const SourceError& fault) {
      faults.Add(fault);
    }
  }
  // Records the line of a setting that may be given once at most.
  void Once(uint32_t& firstLine, const char* what) const;
  // A number of the source's notation (decimal, or hexadecimal after 0x)
  // from 0 to max.
  uint32_t Number(std::string_view field, uint32_t max, const std::string& what) const;

  SourceFaults& faults;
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
  bool afterBadHeader = false;  // lines before the first header fail, those after a bad one are skipped
};
