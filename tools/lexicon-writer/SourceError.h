// A fault of a compiler source (a lexicon or a pattern source), with the
// line it was found on (0 for the source as a whole). what() reads
// "name:line: message", or "name: message" without a line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// "name:line: message", or "name: message" for line 0: how the compilers
// place every fault and warning.
inline std::string SourcePlace(const std::string& sourceName, uint32_t line, const std::string& message) {
  return sourceName + ":" + (line == 0 ? std::string() : std::to_string(line) + ":") + " " + message;
}

struct SourceError : std::runtime_error {
  SourceError(const std::string& sourceName, uint32_t line, const std::string& message)
      : std::runtime_error(SourcePlace(sourceName, line, message)), line(line), message(message) {}
  uint32_t line;
  std::string message;
};
