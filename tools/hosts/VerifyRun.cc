/*
 * Runs a loaded speller library's check call over a text and collects what it reports. VerifyText
 * makes verify calls in a loop. Each CheckInput carries the whole text and the range from the
 * point where the previous call stopped to the end. Calls after the first are flagged
 * StateContinue. Each non-ok status becomes a VerifyReport that goes to the caller's callback at
 * once, so the callback runs between calls. SuggestFor makes a single call with a command the
 * caller picks and returns the entries. Both hand the library fixed stack buffers of bufferUnits
 * units and entrySlots entries through CheckOutput.
 */
#include "tools/hosts/VerifyRun.h"

#include <array>

namespace {


// Only a replacement ever comes back from a verify call, so small buffers do.
constexpr uint32_t bufferUnits = 512;
// The entry capacity given to the library in each CheckOutput.
constexpr uint32_t entrySlots = 8;

}  // namespace

VerifyTotals VerifyText(const SpellerLibrary& speller, int32_t session, const std::vector<int32_t>& lexicons,
                        const std::u16string& text, const std::function<void(const VerifyReport&)>& report) {
  VerifyTotals totals;
  std::array<char16_t, bufferUnits> buffer{};
  std::array<SuggestionEntry, entrySlots> entries{};
  const auto length = static_cast<uint32_t>(text.size());
  uint32_t position = 0;
  // An empty text still takes one call, so that a library that cannot
  // verify says so.
  do {
    // The first call passes state 0 and later calls pass StateContinue. Every call gets the full
    // text, so a report's start is an index into the whole text. Example: a 20-unit text whose
    // first call takes 7 units makes a second call over position 7, length 13.
    CheckInput input{text.data(), lexicons.data(), length, static_cast<uint32_t>(lexicons.size()),
                     totals.calls == 0 ? 0u : StateContinue, position, length - position};
    CheckOutput output{buffer.data(), entries.data(), 0, 0, 0, 0, 0, 0, entrySlots, 0, bufferUnits};
    ++totals.calls;
    totals.result = speller.Check(session, CommandVerify, &input, &output);
    // The failing call is already counted, so calls is that call's 1-based number.
    if (totals.result != 0) return totals;
    if (output.status != StatusOk && output.status != StatusOkWithPeriod) {
      VerifyReport word{output.status, output.errorStart, output.errorLength, {}};
      // The first entry is taken, and only for the two replacement statuses when at least one
      // entry came back.
      if ((output.status == StatusReplaceFinal || output.status == StatusReplaceOffer) && output.entryCount > 0)
        word.replacement = entries[0].text;
      ++totals.reports;
      report(word);
    }
    // A call that takes nothing would repeat for ever; the range is done.
    if (output.processedLength == 0) break;
    // Past the last unit ends the loop.
    position += output.processedLength;
  } while (position < length);
  return totals;
}

std::vector<std::u16string> SuggestFor(const SpellerLibrary& speller, int32_t session,
                                       const std::vector<int32_t>& lexicons, const std::u16string& text,
                                       uint32_t start, uint32_t length, uint32_t command) {
  std::array<char16_t, bufferUnits> buffer{};
  std::array<SuggestionEntry, entrySlots> entries{};
  CheckInput input{text.data(), lexicons.data(), static_cast<uint32_t>(text.size()),
                   static_cast<uint32_t>(lexicons.size()), 0, start, length};
  CheckOutput output{buffer.data(), entries.data(), 0, 0, 0, 0, 0, 0, entrySlots, 0, bufferUnits};
  std::vector<std::u16string> found;
  if (speller.Check(session, command, &input, &output) != 0) return found;
  // The entries are kept in the order the library put them.
  for (uint32_t i = 0; i < output.entryCount; ++i) found.emplace_back(entries[i].text);
  return found;
}

std::string StatusName(uint32_t status) {
  switch (status) {
    case 0: return "ok";
    case 1: return "unknown";
    case 2: return "replace";
    case 3: return "offer";
    case 6: return "ok-with-period";
    case 9: return "output-full";
    case 11: return "repeated";
    // A status with no name prints as its number, e.g. 4 gives "status-4".
    default: return "status-" + std::to_string(status);
  }
}
