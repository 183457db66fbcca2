// A speller library loaded by path, one session of it, and a transcript
// file: every SpellerCheck call is written as one line holding the whole
// output record (result, status, error and processed ranges, the entries
// with their positions and ratings, the buffer as the call left it), so
// that two builds' transcripts compare line by line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/PeerText.h"
#include "include/SpellerInterface.h"
#include "tools/host-loader/SpellerLibrary.h"

// What one call left in its output record.
struct CallOutcome {
  uint32_t result = 0;
  CheckOutput output{};
};

class SpellerTranscript {
 public:
  SpellerTranscript(const SpellerLibrary& speller, std::FILE* out) : speller(speller), out(out) {}
  ~SpellerTranscript();
  SpellerTranscript(const SpellerTranscript&) = delete;
  SpellerTranscript& operator=(const SpellerTranscript&) = delete;

  // A new session (the previous one terminated) with the main lexicon;
  // false, with a line saying why, when it does not open.
  bool Begin(const std::u16string& lexiconPath);
  // Options through SpellerSetOptions, written to the transcript.
  void SetOptions(uint32_t options);

  // One call on the range of the text, written under the label. Output
  // capacities below the defaults show what a full output does.
  CallOutcome Call(const std::string& label, uint32_t command, const std::u16string& text, Text::Range range,
                   uint32_t state, uint32_t entryCapacity = entrySlots, uint32_t bufferCapacity = bufferUnits);
  // Calls from the range's start until it is processed, each resuming
  // where the last stopped; the first call takes firstState, the later
  // ones StateContinue.
  void Walk(const std::string& label, uint32_t command, const std::u16string& text, Text::Range range,
            uint32_t firstState);

  // SpellerGetListUdr from the start index into a buffer of the capacity,
  // written as a call is.
  void List(const std::string& label, int32_t lexicon, int32_t startIndex, uint32_t bufferCapacity = bufferUnits);

  // A line of its own in the transcript.
  void Note(const std::string& line);

  const SpellerLibrary& Speller() const { return speller; }
  int32_t Session() const { return session; }
  std::vector<int32_t>& Lexicons() { return lexicons; }

  static constexpr uint32_t entrySlots = 16;
  static constexpr uint32_t bufferUnits = 1024;

 private:
  CheckOutput Prepared(uint32_t entryCapacity, uint32_t bufferCapacity);
  // The line of a call; entries up to entryCapacity are shown.
  void Write(const std::string& label, uint32_t result, const CheckOutput& output, const std::u16string& text,
             uint32_t entryCapacity);

  const SpellerLibrary& speller;
  std::FILE* const out;
  int32_t session = 0;
  std::vector<int32_t> lexicons;
  char16_t buffer[bufferUnits];
  SuggestionEntry entries[entrySlots];
};

// The units as UTF-8 with the control units, quotes and backslashes escaped,
// so that a transcript line stays one line.
std::string Escaped(const std::u16string& units);
// A result code or option word in hexadecimal digits.
std::string Hex(uint32_t value);
// What a library's version call answers: its result and every field.
std::string VersionLine(VersionFunction version);
