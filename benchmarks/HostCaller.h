// One caller of a speller session, with output buffers of its own: threads
// that share a session each need one, since a call writes its results into
// the buffers it is given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "include/SpellerInterface.h"

class HostCaller {
 public:
  HostCaller(int32_t session, int32_t lexicon) : session(session), lexicon(lexicon) {}
  HostCaller(const HostCaller&) = delete;
  HostCaller& operator=(const HostCaller&) = delete;

  // Verifies a range to its end: a call, and another after every word a
  // call reports. The unknown words, or -1 when a call fails.
  long CheckRange(const char16_t* text, uint32_t textLength, uint32_t start, uint32_t length, bool first) {
    return CheckRangeWith(text, textLength, start, length, first, &lexicon, buffer, entries);
  }

  // The same from a host that copies the text to its own stack and keeps
  // its records and buffers there, where the probes prove them without
  // asking the kernel: what the calls cost beside that.
  long CheckTextOnStack(const char16_t* text, uint32_t length, bool first) {
    char16_t units[stackUnits];
    if (length > stackUnits) return -1;
    std::copy_n(text, length, units);
    int32_t lexiconOnStack = lexicon;
    char16_t bufferOnStack[bufferUnits];
    SuggestionEntry entriesOnStack[8];
    return CheckRangeWith(units, length, 0, length, first, &lexiconOnStack, bufferOnStack, entriesOnStack);
  }

  // The suggestions (command 3) for the word, best first.
  std::vector<std::u16string> Suggest(const std::u16string& word) {
    CheckInput input{word.data(), &lexicon, static_cast<uint32_t>(word.size()), 1, 0, 0,
                     static_cast<uint32_t>(word.size())};
    CheckOutput output{buffer, entries, 0, 0, 0, 0, 0, 0, 8, 0, bufferUnits};
    std::vector<std::u16string> found;
    if (SpellerCheck(session, 3, &input, &output) != 0) return found;
    for (uint32_t i = 0; i < output.entryCount; ++i) found.emplace_back(entries[i].text);
    return found;
  }

 private:
  static constexpr uint32_t bufferUnits = 256;
  // A paragraph of the benchmark's texts with room to spare.
  static constexpr uint32_t stackUnits = 8192;

  long CheckRangeWith(const char16_t* text, uint32_t textLength, uint32_t start, uint32_t length, bool first,
                      int32_t* lexicons, char16_t* outputBuffer, SuggestionEntry* outputEntries) {
    CheckInput input{text, lexicons, textLength, 1, first ? 0u : 1u, start, length};
    CheckOutput output{outputBuffer, outputEntries, 0, 0, 0, 0, 0, 0, 8, 0, bufferUnits};
    long unknown = 0;
    const uint32_t end = start + length;
    while (input.rangeStart < end) {
      if (SpellerCheck(session, 2, &input, &output) != 0 || output.processedLength == 0) return -1;
      if (output.status == 1) ++unknown;
      // A call may take an initial's period from just past the range.
      input.rangeStart = std::min(end, input.rangeStart + output.processedLength);
      input.rangeLength = end - input.rangeStart;
      input.state = 1;
    }
    return unknown;
  }

  const int32_t session;
  int32_t lexicon;
  char16_t buffer[bufferUnits];
  SuggestionEntry entries[8];
};
