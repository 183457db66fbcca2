// Reads a pattern source: its settings, letter classes and patterns. Only
// the form of each line is checked here; what the letter classes make of
// the patterns is checked once all are read.
#include <algorithm>
#include <cstdio>
#include <string>

#include "hyphenator/LetterCode.h"
#include "platform/Utf8.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/SourceReader.h"
#include "tools/pattern-compiler/PatternSource.h"

namespace {

// In the order of the names given to the reader.
enum class Section { File, Classes, Patterns };

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Upper-case hex padded with zeros to at least digits places: Hex(0xE9, 4) is "00E9", Hex(0x41, 2)
// is "41".
std::string Hex(uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
  return buffer;
}

// The character at units[i] as 'x' (U+0078); a surrogate pair is one
// character.
std::string Character(std::u16string_view units, size_t i) {
  // NextUtf16Char moves end past the character at i, so the quoted text is one unit or a whole
  // surrogate pair.
  size_t end = i;
  const char32_t c = platform::NextUtf16Char(units, end);
  return "'" + EncodeUtf8(units.substr(i, end - i)) + "' (U+" + Hex(c, 4) + ")";
}

class Parser : SourceReader {
 public:
  Parser(std::string_view text, SourceFaults& faults, const PatternSink& onPattern)
      : SourceReader(text, faults, {"file", "classes", "patterns"}), onPattern(onPattern) {}

  PatternSource Parse() {
    ReadLines();
    return std::move(source);
  }

 private:
  void ReadLine(const SourceLines& lines) override {
    switch (static_cast<Section>(section)) {
      case Section::File:
        return FileLine(lines);
      case Section::Classes:
        return ClassLine();
      case Section::Patterns:
        // A null sink marks the classes-only first pass, which leaves the pattern lines unread.
        if (!onPattern) return;
        // Each pattern on its own: a bad one leaves the others of its line.
        for (std::string_view field : fields) Recover([&] { PatternField(field); });
        return;
    }
  }

  // [file]

  void FileLine(const SourceLines& lines) {
    const std::string_view key = fields[0];
    if (key == "name") {
      if (fields.size() < 2) Fail("expected name TEXT");
      Once(nameLine, "name");
      const std::string_view name = lines.Rest(1);
      // Holds whether char is signed or not: bytes 0x80 and above are then either negative, so
      // below 0x20, or above 0x7E.
      for (char c : name)
        if (c < 0x20 || c > 0x7E) Fail("the name " + Quote(name) + " is not printable ASCII");
      // At most 32 bytes, so the 33-byte field always keeps a NUL after the name; the rest of the
      // field stays zero from its initializer.
      if (name.size() > maxPatternNameLength)
        Fail("the name has " + std::to_string(name.size()) + " characters; at most " +
             std::to_string(maxPatternNameLength) + " are allowed");
      std::copy(name.begin(), name.end(), source.name.begin());
    } else if (key == "hook") {
      if (fields.size() != 2) Fail("expected hook NUMBER");
      Once(hookLine, "hook");
      // Number is given 0xFF as its bound, so the cast keeps the value.
      source.hookSelector = static_cast<uint8_t>(Number(fields[1], 0xFF, "hook"));
    } else {
      Fail("unknown setting " + Quote(key) + "; [file] has name and hook");
    }
  }

  // [classes]: letters (or letter codes) and their class.

  void ClassLine() {
    if (fields.size() < 2) Fail("expected LETTERS CLASS");
    // The class is the last field; every field before it names letters.
    const auto letterClass = static_cast<uint8_t>(Number(fields.back(), 0xFF, "class"));
    for (size_t f = 0; f + 1 < fields.size(); ++f) {
      const std::string_view field = fields[f];
      // A field that starts with a digit is one letter code as a number, e.g. "65 2" gives code 65
      // class 2; any other field is UTF-8 text whose units each map to a code.
      if (IsDigit(static_cast<unsigned char>(field[0]))) {
        SetClass(static_cast<uint8_t>(Number(field, 0xFF, "letter code")), field, letterClass);
        continue;
      }
      const std::u16string units = DecodeUtf8(field);
      for (size_t i = 0; i < units.size(); ++i) {
        const uint8_t code = ToLetterCode(units[i]);
        if (code == 0) Fail(Character(units, i) + " has no letter code");
        SetClass(code, EncodeUtf8(units.substr(i, 1)), letterClass);
      }
    }
  }

  void SetClass(uint8_t code, std::string_view written, uint8_t letterClass) {
    // A code takes one class, whether named by letter or by number; classLines keeps the line that
    // set it, 0 meaning not yet set.
    if (classLines[code] != 0)
      Fail("the class of " + Quote(written) + " (letter code 0x" + Hex(code, 2) + ") is given twice (first at line " +
           std::to_string(classLines[code]) + ")");
    classLines[code] = lineNumber;
    source.letterClasses[code] = letterClass;
  }

  // [patterns]: Liang's notation, digits between the letters and '.' at a
  // word edge.

  void PatternField(std::string_view field) {
    SourcePattern pattern;
    pattern.text = field;
    pattern.line = lineNumber;
    // digits gets one more entry per letter on top of this first one: "a1b." gives letters "ab"
    // and digits {0, 1, 0}, with the 1 between a and b.
    pattern.digits.push_back(0);
    auto fail = [&](const std::string& message) { Fail("pattern " + Quote(field) + ": " + message); };
    const std::u16string units = DecodeUtf8(field);
    bool afterDigit = false;
    for (size_t i = 0; i < units.size(); ++i) {
      const char16_t c = units[i];
      if (pattern.trailingEdge) fail(IsDigit(c) ? "a digit after the trailing '.'" : "'.' inside a pattern");
      if (IsDigit(c)) {
        if (afterDigit) fail("two digits in a row");
        // A digit fills the boundary after the latest letter, or the first boundary when no letter
        // came yet.
        pattern.digits.back() = static_cast<uint8_t>(c - u'0');
        afterDigit = true;
        continue;
      }
      if (c == u'.') {
        // A '.' before any letter is the leading edge unless a digit came just before it: "1.a"
        // fails as a digit before the leading '.', and ".." fails as a pattern without letters.
        if (pattern.codes.empty() && (pattern.leadingEdge || !afterDigit)) {
          if (pattern.leadingEdge) fail("a pattern without letters");
          pattern.leadingEdge = true;
        } else if (pattern.codes.empty()) {
          fail("a digit before the leading '.'");
        } else {
          // After letters a '.' is the trailing edge; anything following it fails at the loop's
          // first test.
          pattern.trailingEdge = true;
        }
      } else {
        const uint8_t code = ToLetterCode(c);
        if (code == 0) fail(Character(units, i) + " has no letter code");
        pattern.letters.push_back(c);
        pattern.codes.push_back(code);
        pattern.digits.push_back(0);
      }
      afterDigit = false;
    }
    if (pattern.codes.empty()) fail("a pattern without letters");
    // Dots count toward the limit: ".ab." has length 4.
    const size_t length = pattern.codes.size() + pattern.leadingEdge + pattern.trailingEdge;
    if (length > maxPatternLength)
      fail("it has " + std::to_string(length) + " letters and dots; at most " + std::to_string(maxPatternLength) +
           " are allowed");
    onPattern(pattern);
  }

  const PatternSink& onPattern;
  PatternSource source;

  // Lines where name and hook were set, 0 while not yet given.
  uint32_t nameLine = 0, hookLine = 0;
  std::array<uint32_t, 256> classLines{};
};

}  // namespace

PatternSource ParsePatternSource(std::string_view text, SourceFaults& faults, const PatternSink& onPattern) {
  return Parser(text, faults, onPattern).Parse();
}
