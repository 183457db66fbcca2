/*
 * Parses and prints the letter notation of 16-bit flag words, of 32-bit analysis codes made of a
 * high and a low word, and of flag-table entries. Parsing reads the letters in a fixed order:
 * category, subcategory, modifiers, then marks. Each letter sets one bit field, and a repeated or
 * misplaced letter is refused with a LexiconInputError that quotes the whole word. Formatting
 * walks the same tables in bit order, so a parsed word prints back in canonical order: "NeBI"
 * parses to 0x0309 and prints as "NeIB".
 */
#include "tools/lexicon-writer/FlagNotation.h"

#include <cstdio>
#include <vector>

#include "tools/lexicon-writer/LexiconInputError.h"
#include "tools/lexicon-writer/SourceNumber.h"

namespace {

// The position of a letter is its category value in bits 0-2: 'N' at 1 gives 1 and 'G' at 7 gives
// 7. The '?' fillers at 0 and 6 leave the values 0 and 6 without a letter, so letters never
// produce category 6.
constexpr std::string_view categoryLetters = "?NJVUW?G";   // index = value; '?' has no letter
// The subcategory works the same way in bits 3-5: 'e' at index 1 gives 1 << 3 = 8.
constexpr std::string_view subcategoryLetters = "?entsupa";

struct Modifier {
  char letter;
  uint16_t bit;
};
// The modifier bits lie above the subcategory field, plus 0x4000. FormatFlagWord writes them in
// the order of this table.
constexpr Modifier modifiers[] = {{'A', 0x40}, {'P', 0x80}, {'I', 0x100}, {'B', 0x200},
                                  {'E', 0x400}, {'O', 0x800}, {'X', 0x4000}};

struct Mark {
  char letter;
  uint16_t bit;
};
constexpr Mark highMarks[] = {{'-', 0x1000}, {'+', 0x2000}};
// The low word spells 0x1000 as '!' rather than '-', and it has '=' for 0x8000, a bit the high
// word has no letter for.
constexpr Mark lowMarks[] = {{'!', 0x1000}, {'+', 0x2000}, {'=', 0x8000}};

constexpr uint16_t orEntryCategory = 6;

int IndexIn(std::string_view letters, char c) {
  // '?' appears in both letter tables only as filler, so it must never match.
  if (c == '?') return -1;
  const size_t at = letters.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

const Modifier* FindModifier(char c) {
  for (const Modifier& m : modifiers)
    if (m.letter == c) return &m;
  return nullptr;
}

template <size_t N>
const Mark* FindMark(const Mark (&marks)[N], char c) {
  for (const Mark& m : marks)
    if (m.letter == c) return &m;
  return nullptr;
}

[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
  throw LexiconInputError("flag word \"" + std::string(text) + "\": " + why);
}

std::string Quoted(char c) { return std::string("'") + c + "'"; }

// Why the letter at this place cannot stand there.
std::string Misplaced(char c, FlagWordSide side, bool afterMark) {
  // The checks run from the most specific reason to the least. A category letter anywhere after
  // the start is therefore reported as out of order, not as unknown.
  if (IndexIn(categoryLetters, c) >= 0) return "the category letter " + Quoted(c) + " must come first";
  if (IndexIn(subcategoryLetters, c) >= 0)
    return "the subcategory letter " + Quoted(c) + " must follow the category letter";
  if (FindModifier(c) != nullptr && afterMark) return "the modifier " + Quoted(c) + " must come before the marks";
  if (side == FlagWordSide::Low && c == '-') return "'-' marks the high word; 0x1000 is '!' in the low word";
  if (side == FlagWordSide::High && FindMark(lowMarks, c) != nullptr)
    return Quoted(c) + " is a mark of the low word";
  return "unknown letter " + Quoted(c);
}

uint16_t ParseNotation(std::string_view text, FlagWordSide side) {
  uint16_t value = 0;
  size_t pos = 0;
  // Only the first letter may be the category.
  if (pos < text.size() && IndexIn(categoryLetters, text[pos]) > 0)
    value |= static_cast<uint16_t>(IndexIn(categoryLetters, text[pos++]));
  if (pos < text.size() && IndexIn(subcategoryLetters, text[pos]) > 0)
    value |= static_cast<uint16_t>(IndexIn(subcategoryLetters, text[pos++]) << 3);
  for (; pos < text.size(); ++pos) {
    const Modifier* m = FindModifier(text[pos]);
    if (m == nullptr) break;
    // Each modifier owns one bit, so a bit that is already set means the same letter was given
    // twice.
    if (value & m->bit) Refuse(text, "the modifier " + Quoted(m->letter) + " is given twice");
    value |= m->bit;
  }
  bool afterMark = false;
  for (; pos < text.size(); ++pos) {
    const Mark* m = side == FlagWordSide::High ? FindMark(highMarks, text[pos]) : FindMark(lowMarks, text[pos]);
    // Any letter that is not a mark of this side stops the parse here. That includes a modifier
    // after a mark, a second subcategory letter and a category letter out of place; Misplaced
    // names the reason.
    if (m == nullptr) Refuse(text, Misplaced(text[pos], side, afterMark));
    if (value & m->bit) Refuse(text, "the mark " + Quoted(m->letter) + " is given twice");
    value |= m->bit;
    afterMark = true;
  }
  return value;
}

std::string Hex(uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

}  // namespace

uint16_t ParseFlagWord(std::string_view text, FlagWordSide side) {
  if (text.empty()) return 0;
  uint16_t value;
  // A leading digit selects the numeric form, which can give any 16 bits, including patterns the
  // letters cannot write.
  if (text[0] >= '0' && text[0] <= '9') {
    const auto number = ParseSourceNumber(text, 0xFFFF);
    if (!number) Refuse(text, "not a number from 0 to 0xFFFF");
    value = static_cast<uint16_t>(*number);
  } else {
    value = ParseNotation(text, side);
  }
  // Letters cannot produce category 6, so this refuses only numbers such as 6 or 0x1006. The high
  // word may still hold category 6.
  if (side == FlagWordSide::Low && (value & 7) == orEntryCategory)
    Refuse(text, "category 6 in the low word makes an OrEntry; write it as \"or TAKE NEXT\"");
  return value;
}

uint32_t ParseFlagCode(std::string_view text) {
  const size_t slash = text.find('/');
  // Without a slash the text is the high word alone and the low word is 0: "N" gives 0x00010000.
  if (slash == std::string_view::npos) return static_cast<uint32_t>(ParseFlagWord(text, FlagWordSide::High)) << 16;
  if (text.find('/', slash + 1) != std::string_view::npos)
    throw LexiconInputError("analysis code \"" + std::string(text) + "\": more than one '/'");
  const uint16_t high = ParseFlagWord(text.substr(0, slash), FlagWordSide::High);
  const uint16_t low = ParseFlagWord(text.substr(slash + 1), FlagWordSide::Low);
  // "NeBI/W" gives 0x0309 << 16 | 5 = 0x03090005.
  return static_cast<uint32_t>(high) << 16 | low;
}

FlagTableEntry ParseFlagEntry(std::string_view text) {
  std::vector<std::string_view> fields;
  // Splits on runs of spaces and tabs, so leading, trailing or repeated blanks make no empty
  // fields. Blank text yields no field and is refused below.
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == ' ' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    const size_t end = text.find_first_of(" \t", pos);
    fields.push_back(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    pos = end == std::string_view::npos ? text.size() : end;
  }
  if (fields.size() != 1 && fields.size() != 3)
    throw LexiconInputError("an entry is CODE, or CODE PENALTY_A PENALTY_B, not \"" + std::string(text) + "\"");
  FlagTableEntry entry;
  entry.code = ParseFlagCode(fields[0]);
  for (size_t i = 1; i < fields.size(); ++i) {
    // The second field becomes penaltyA and the third penaltyB; with a single field both stay 0.
    const auto penalty = ParseSourceNumber(fields[i], 0xFFFF);
    if (!penalty) throw LexiconInputError("penalty \"" + std::string(fields[i]) + "\" is no number from 0 to 65535");
    (i == 1 ? entry.penaltyA : entry.penaltyB) = static_cast<uint16_t>(*penalty);
  }
  return entry;
}

std::string FormatFlagWord(uint16_t value, FlagWordSide side) {
  if (value == 0) return "0";
  const unsigned category = value & 7;
  // Category 6 has no letter and 0x8000 has no high-word mark, so such words print as four hex
  // digits; 0x8001 in the high word prints as "0x8001".
  if (category == orEntryCategory || (side == FlagWordSide::High && (value & 0x8000))) return Hex(value, 4);
  std::string text;
  if (category != 0) text += categoryLetters[category];
  if (const unsigned sub = value >> 3 & 7; sub != 0) text += subcategoryLetters[sub];
  for (const Modifier& m : modifiers)
    if (value & m.bit) text += m.letter;
  if (side == FlagWordSide::High) {
    for (const Mark& m : highMarks)
      if (value & m.bit) text += m.letter;
  } else {
    for (const Mark& m : lowMarks)
      if (value & m.bit) text += m.letter;
  }
  return text;
}

std::string FormatFlagCode(uint32_t code) {
  const auto high = static_cast<uint16_t>(code >> 16);
  const auto low = static_cast<uint16_t>(code);
  // A low word of category 6 makes the code an OrEntry, whose bits hold entry indices rather than
  // letters, so both halves print as hex.
  if ((low & 7) == orEntryCategory) return Hex(high, 4) + "/" + Hex(low, 4);
  std::string text = FormatFlagWord(high, FlagWordSide::High);
  // A zero low word is left out, matching the way ParseFlagCode reads a code with no slash.
  if (low != 0) text += "/" + FormatFlagWord(low, FlagWordSide::Low);
  return text;
}
