// Verifies a whole text through a loaded speller library the way a word
// processor does: one SpellerCheck verify call per stretch, each one
// resuming where the previous stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/host-loader/SpellerLibrary.h"

// A word the library wants the host to look at.
struct VerifyReport {
  uint32_t status = 0;
  uint32_t start = 0;   // index in the text, in UTF-16 units
  uint32_t length = 0;
  std::u16string replacement;  // for the replacement statuses, when one came back
};

struct VerifyTotals {
  uint32_t calls = 0;
  uint32_t reports = 0;
  uint32_t result = 0;  // the first nonzero result code, which ends the run
};


// The text must be shorter than the interface's size limit (0x800000 units).
VerifyTotals VerifyText(const SpellerLibrary& speller, int32_t session, const std::vector<int32_t>& lexicons,
                        const std::u16string& text, const std::function<void(const VerifyReport&)>& report);


// What command 3 (suggestions) or 7 (anagrams) answers for the word at
// start in the text, best first; empty when the call fails.
std::vector<std::u16string> SuggestFor(const SpellerLibrary& speller, int32_t session,
                                       const std::vector<int32_t>& lexicons, const std::u16string& text,
                                       uint32_t start, uint32_t length, uint32_t command);

// "ok", "unknown", "repeated", ...; a number for a status without a name.
std::string StatusName(uint32_t status);
