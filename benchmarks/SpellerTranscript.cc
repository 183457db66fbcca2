/*
 * Drives a speller through its exported calls and writes one line to out for each. Begin opens a
 * session and one main lexicon, whose handle every later Check passes. Call fills the output
 * record and buffers with marker values, calls Check and hands the result to Write. Write prints
 * each field, shows "~" for one the call left alone, and lists the entries with their buffer
 * offsets and the buffer up to what the call used. Walk repeats Call over a range until it is
 * consumed, and the destructor terminates a session still open.
 */
#include "benchmarks/SpellerTranscript.h"

#include <algorithm>

#include "tools/lexicon-writer/HostForm.h"

namespace {

// What every field of the output and of each entry holds before a call, so
// that a field a call leaves alone shows as "~".
constexpr uint32_t untouched = 0x5A5A5A5Au;
// The entries' rating field is filled with, and compared against, this smaller marker.
constexpr int32_t untouchedRating = 0x5A5A;
constexpr char16_t unwrittenUnit = 0xFFFF;

// Four upper-case hex digits: 0x1F gives 001F.
std::string Hex4(char16_t unit) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
  return digits;
}

// A field still holding the marker prints "~", any other value in decimal, e.g. 7 as "7".
std::string Field(uint32_t value) { return value == untouched ? "~" : std::to_string(value); }

}  // namespace

std::string Hex(uint32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X", value);
  return digits;
}

std::string Escaped(const std::u16string& units) {
  std::u16string plain;
  std::string out;
  const auto flush = [&] {
    out += EncodeUtf8(plain);
    plain.clear();
  };
  for (const char16_t unit : units) {
    // Kept as text: units from 0x20 up except the quote, the backslash, the unwritten marker and
    // every surrogate unit, paired or not.
    if (unit >= 0x20 && unit != u'"' && unit != u'\\' && (unit < 0xD800 || unit > 0xDFFF) && unit != unwrittenUnit) {
      plain += unit;
      continue;
    }
    // Plain units gathered so far go out as UTF-8 before the escape, keeping their order.
    flush();
    out += unit == u'"' ? "\\\"" : unit == u'\\' ? "\\\\" : unit == 0 ? "\\0" : unit == u'\n' ? "\\n"
                                                                                 : "\\u" + Hex4(unit);
  }
  flush();
  return out;
}

std::string VersionLine(VersionFunction version) {
  // The notice is zero-filled, so Escaped reads it up to the first NUL the call leaves.
  char16_t notice[128] = {};
  VersionInfo info{notice, 0, 0, 0, 128, 0};
  const uint32_t result = version(&info);
  return "version " + Hex(result) + ": interface " + Hex(info.apiVersion) + " vendor " + Hex(info.vendorVersion) +
         " " + std::to_string(info.vendorId) + " capabilities " + Hex(info.capabilities) + " \"" +
         Escaped(notice) + "\"";
}

SpellerTranscript::~SpellerTranscript() {
  // A session still open at destruction is terminated without a line in the transcript.
  if (session != 0) speller.Terminate(session, 1);
}

bool SpellerTranscript::Begin(const std::u16string& lexiconPath) {
  // A second Begin first ends the previous session and notes its result, so only one session is
  // open at a time.
  if (session != 0) Note("terminate " + Hex(speller.Terminate(session, 0)));
  session = 0;
  lexicons.clear();
  InitParams params{InterfaceVersion};
  const uint32_t init = speller.Init(&session, &params);
  LexiconOpenIn in{lexiconPath.c_str(), 0, LexiconTypeMain, LanguageAny};
  LexiconOpenOut opened{nullptr, 0, 0, 0, 0, 0};
  // Open is tried only after init succeeds; otherwise init's code is shown as open's too, and
  // opened keeps its zeros.
  const uint32_t open = init == 0 ? speller.OpenLex(session, &in, &opened) : init;
  Note("session init " + Hex(init) + " open " + Hex(open) + " lexicon " + std::to_string(opened.lexicon) +
       " read-only " + std::to_string(opened.readOnly) + " language " + Hex(opened.language & 0xFFFF));
  // A failed open leaves lexicons empty, so later Check calls pass no lexicon.
  if (open != 0) return false;
  lexicons.push_back(opened.lexicon);
  return true;
}

void SpellerTranscript::SetOptions(uint32_t options) {
  uint32_t kept = 0;
  // Sets, then reads back, so the line shows both results and the options the speller kept.
  const uint32_t set = speller.SetOptions(session, 0, options);
  const uint32_t got = speller.GetOptions(session, 0, &kept);
  Note("options " + Hex(options) + ": set " + Hex(set) + " get " + Hex(got) + " kept " + Hex(kept));
}

void SpellerTranscript::Note(const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); }

CheckOutput SpellerTranscript::Prepared(uint32_t entryCapacity, uint32_t bufferCapacity) {
  // Refilled before every call so nothing from an earlier call reads as written.
  std::fill(std::begin(buffer), std::end(buffer), unwrittenUnit);
  std::fill(std::begin(entries), std::end(entries), SuggestionEntry{nullptr, untouched, untouched, untouchedRating});
  // The buffer capacity is capped at bufferUnits; every other field starts as the marker so Write
  // can tell what the call set.
  return CheckOutput{buffer,    entries,   untouched,     untouched, untouched, untouched,
                     untouched, untouched, entryCapacity, untouched, std::min(bufferCapacity, bufferUnits)};
}

CallOutcome SpellerTranscript::Call(const std::string& label, uint32_t command, const std::u16string& text,
                                    Text::Range range, uint32_t state, uint32_t entryCapacity,
                                    uint32_t bufferCapacity) {
  // Capped at entrySlots so that Write never reads past entries.
  entryCapacity = std::min(entryCapacity, entrySlots);
  const CheckInput input{text.data(), lexicons.data(), static_cast<uint32_t>(text.size()),
                         static_cast<uint32_t>(lexicons.size()), state, range.start, range.length};
  CallOutcome outcome{0, Prepared(entryCapacity, bufferCapacity)};
  outcome.result = speller.Check(session, command, &input, &outcome.output);
  Write(label, outcome.result, outcome.output, text, entryCapacity);
  return outcome;
}

void SpellerTranscript::List(const std::string& label, int32_t lexicon, int32_t startIndex, uint32_t bufferCapacity) {
  CheckOutput output = Prepared(entrySlots, bufferCapacity);
  const uint32_t result = speller.GetListUdr(session, lexicon, startIndex, &output);
  Write(label, result, output, {}, 0);
}

void SpellerTranscript::Write(const std::string& label, uint32_t result, const CheckOutput& output,
                              const std::u16string& text, uint32_t entryCapacity) {
  std::string line = label + " r" + Hex(result) + " s" + Field(output.status) + " e" + Field(output.errorStart) +
                     "+" + Field(output.errorLength) + " p" + Field(output.processedStart) + "+" +
                     Field(output.processedLength) + " n" + Field(output.entryCount) + " u" +
                     Field(output.bufferUsed);
  // The flagged text is quoted only when its range lies in text; the subtraction keeps errorStart
  // + errorLength from wrapping. List passes no text, so it never quotes.
  if (output.status != StatusOk && output.errorStart < text.size() &&
      output.errorLength <= text.size() - output.errorStart)
    line += " \"" + Escaped(text.substr(output.errorStart, output.errorLength)) + "\"";
  const uint32_t bufferCapacity = output.bufferCapacity;
  // Entries beyond the capacity were not written: entryCount 12 with capacity 4 prints four.
  const uint32_t written = output.entryCount == untouched ? 0 : std::min(output.entryCount, entryCapacity);
  for (uint32_t i = 0; i < written; ++i) {
    const SuggestionEntry& entry = entries[i];
    line += " [";
    // Only a pointer into the buffer is followed, read up to a NUL or the buffer's capacity,
    // whichever comes first.
    if (entry.text >= buffer && entry.text < buffer + bufferCapacity) {
      const char16_t* begin = entry.text;
      const char16_t* end = std::find(begin, static_cast<const char16_t*>(buffer + bufferCapacity), u'\0');
      // The offset is in units: buffer + 5 prints as @5.
      line += "@" + std::to_string(begin - buffer) + " \"" + Escaped(std::u16string(begin, end)) + "\"";
    } else {
      line += entry.text == nullptr ? "null" : "outside";
    }
    line += " e" + Field(entry.errorStart) + "+" + Field(entry.errorLength) + " #" +
            (entry.rating == untouchedRating ? "~" : std::to_string(entry.rating)) + "]";
  }
  // The buffer as a host reads it, up to what the call says it used.
  const uint32_t used = output.bufferUsed == untouched ? 0 : std::min(output.bufferUsed, bufferCapacity);
  // used is capped at the capacity, so an overstated count prints no more than the buffer.
  if (used > 0) line += " b\"" + Escaped(std::u16string(buffer, used)) + "\"";
  Note(line);
}

void SpellerTranscript::Walk(const std::string& label, uint32_t command, const std::u16string& text, Text::Range range,
                             uint32_t firstState) {
  // end stays fixed, so a call that takes a period past it still ends the walk.
  const uint32_t end = range.start + range.length;
  uint32_t state = firstState;
  // A range still takes a call when it is empty.
  do {
    const CallOutcome outcome = Call(label, command, text, range, state);
    const uint32_t processed = outcome.output.processedLength;
    // A failed call, or one that processed nothing or left the field untouched, ends the walk, so
    // it cannot repeat forever.
    if (outcome.result != 0 || processed == 0 || processed == untouched) return;
    // A call may take an initial's period from just past the range.
    range.start = std::min(end, range.start + processed);
    range.length = end - range.start;
    // Calls after the first pass StateContinue in place of firstState.
    state = StateContinue;
  } while (range.start < end);
}
