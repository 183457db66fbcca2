// The faults of one compiler run, gathered so that a run names all of them
// at once: a source with many bad lines is mended in one pass, not one run
// a line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/lexicon-writer/SourceError.h"

// Beyond this many the rest are only counted: the first ones show what is
// wrong, and a source that is wrong throughout should not bury the screen.
constexpr size_t maxShownFaults = 100;

// Every fault of a run, as one exception. what() holds the shown faults a
// line each, in the order they were found, then "name: N more errors not
// shown" when there were more; line and message are the first fault's.
struct SourceFaultList : SourceError {
  SourceFaultList(const std::string& sourceName, std::vector<SourceError> shown, size_t notShown);
  const char* what() const noexcept override { return text.c_str(); }

  std::vector<SourceError> shown;
  size_t notShown;
  std::string text;
};

class SourceFaults {
 public:
  explicit SourceFaults(const std::string& sourceName) : sourceName(sourceName) {}

  void Add(const SourceError& fault);
  void Add(uint32_t line, const std::string& message) { Add(SourceError(sourceName, line, message)); }
  // The faults of a later look at the same source, after these.
  void Append(const SourceFaults& later);
  size_t Count() const { return count; }
  const std::string& SourceName() const { return sourceName; }
  // Throws SourceFaultList when any fault was added.
  void ThrowIfAny() const;

 private:
  std::string sourceName;
  std::vector<SourceError> shown;
  size_t count = 0;
};
