// The output side of a check command, the writer of strings into the
// caller's CheckOutput for replacements, stored forms and suggestions; and
// the call list's growth.
#include "engine/checking/CheckContext.h"

#include <algorithm>
#include <cstdint>

#include "engine/InterfaceRecords.h"
#include "engine/text/WideString.h"
#include "include/SpellerInterface.h"

namespace {

constexpr char16_t softHyphen = 0x00AD;
constexpr char16_t junctionUnit = 0x0001;

// The host sees no hyphenation points or junctions in a suggestion; a '-'
// escapes the unit after it, so "--" is a real hyphen.
char16_t* CopyRanked(char16_t* out, const char16_t* in) {
  for (char16_t c; (c = *in++) != 0;) {
    if (c == u'-' && (c = *in++) == 0) break;
    if (c != junctionUnit) *out++ = c;
  }
  *out = 0;
  return out;
}

// A stored form keeps its breaks as soft hyphens: a single '-' and a
// junction pair each give one, "--" gives a real hyphen.
char16_t* CopyStored(char16_t* out, const char16_t* in) {
  static_assert(junctionUnit < u'-', "the marks lie below the letters");
  for (char16_t c; (c = *in++) != 0;) {
    // Above the hyphen lie the letters, most of a form, and no mark.
    if (c > u'-') {
      *out++ = c;
    } else if (c == junctionUnit) {
      *out++ = softHyphen;
      if (*in == 0) break;
      ++in;
    } else if (c == u'-') {
      if (*in == u'-') {
        *out++ = u'-';
        ++in;
      } else {
        *out++ = softHyphen;
      }
    } else {
      *out++ = c;
    }
  }
  *out = 0;
  return out;
}

}  // namespace

bool CheckContext::IsListed(const char16_t* text, const CheckOutput* output) {
  if (output == nullptr || output->entries == nullptr) return false;
  for (uint32_t i = 0; i < output->entryCount; ++i) {
    const char16_t* listed = output->entries[i].text;
    if (listed != nullptr && WideEqual(text, listed)) return true;
  }
  return false;
}

uint32_t CheckContext::AppendSuggestion(const char16_t* text, int32_t rating, CheckOutput* output) const {
  if (output == nullptr) return StatusOutputFull;
  rating = std::max(rating, -1);
  const uint64_t length = WideLength(text);
  const uint64_t used = output->bufferUsed;
  const uint64_t capacity = output->bufferCapacity;
  // The string, its terminator and the end mark behind it must all fit;
  // conversion never lengthens the text.
  if (output->buffer == nullptr || output->entries == nullptr || used + length + 1 >= capacity ||
      output->entryCount >= output->entryCapacity) {
    output->status = StatusOutputFull;
    return StatusOutputFull;
  }

  char16_t* const start = output->buffer + used;
  char16_t* const end = rating >= 0 ? CopyRanked(start, text) : CopyStored(start, text);
  // An empty string would end the list for the host; a repeated one adds
  // nothing. Either way the first unit becomes the end mark again.
  if (end == start || IsListed(start, output)) {
    *start = 0;
    return 0;
  }
  end[1] = 0;

  SuggestionEntry& entry = output->entries[output->entryCount];
  entry.text = start;
  entry.errorStart = output->errorStart;
  entry.errorLength = output->errorLength;
  if ((options & OptionRatings) != 0) entry.rating = rating;
  output->bufferUsed = static_cast<uint32_t>(end + 1 - output->buffer);
  output->entryCount += 1;
  return 0;
}

void CheckContext::AddToCallList(Lexicon* lexicon) { CallList().Append(lexicon); }
