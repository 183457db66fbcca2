// Liang's patterns of a libhyphen pattern file (.dic: its charset on the
// first line, keyword lines, then one pattern a line), made into a pattern
// source that our compiler takes, and written back as a libhyphen file, so
// that both hyphenators can be run on the very same patterns.
//
// Our pattern file holds 511 ops, fewer than a large language's patterns
// need. Two steps keep as many as possible: a digit that a pattern inside
// the same one gives at the same boundary with at least its value is
// dropped (the word's values are the same without it), which leaves some
// patterns with no digit at all; then the patterns with the fewest digits,
// and among them the shortest, are kept, as many as compile.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hyphenator/LetterCode.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/LexiconInputError.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/pattern-compiler/PatternCompiler.h"

namespace liang {

// libhyphen's minimums when a file names none.
constexpr int defaultHyphenMin = 2;
constexpr size_t longestPattern = 254;

struct PatternFile {
  std::string charset;
  int leftHyphenMin = defaultHyphenMin;
  int rightHyphenMin = defaultHyphenMin;
  std::vector<std::string> patterns;  // of the first level, as written
  size_t otherKeywords = 0;           // keyword lines passed over
  size_t nextLevelPatterns = 0;       // after NEXTLEVEL: compound rules, left out
};

inline bool IsKeywordLine(const std::string& line) { return line[0] >= 'A' && line[0] <= 'Z'; }

// Empty charset when the file cannot be read.
inline PatternFile ReadPatternFile(const std::string& path) {
  PatternFile file;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line)) return file;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  file.charset = line.substr(0, line.find_first_of(" \t"));
  bool nextLevel = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t") + 1);
    if (line.empty() || line[0] == '%') continue;
    if (IsKeywordLine(line)) {
      const std::string keyword = line.substr(0, line.find(' '));
      const int value = line.size() > keyword.size() ? std::atoi(line.c_str() + keyword.size()) : 0;
      if (keyword == "NEXTLEVEL") {
        nextLevel = true;
      } else if (keyword == "LEFTHYPHENMIN" && !nextLevel) {
        file.leftHyphenMin = value;
      } else if (keyword == "RIGHTHYPHENMIN" && !nextLevel) {
        file.rightHyphenMin = value;
      } else {
        ++file.otherKeywords;
      }
    } else if (nextLevel) {
      ++file.nextLevelPatterns;
    } else {
      file.patterns.push_back(line);
    }
  }
  return file;
}

// A pattern in small letters (as the letter table folds them) and '.'
// edges, with letters.size() + 1 boundary values.
struct Pattern {
  std::u16string letters;
  std::vector<uint8_t> digits;

  size_t DigitCount() const { return digits.size() - std::count(digits.begin(), digits.end(), 0); }
};

inline std::string SourceText(const Pattern& pattern) {
  std::u16string text;
  for (size_t i = 0; i <= pattern.letters.size(); ++i) {
    if (pattern.digits[i] != 0) text += static_cast<char16_t>(u'0' + pattern.digits[i]);
    if (i < pattern.letters.size()) text += pattern.letters[i];
  }
  return EncodeUtf8(text);
}

enum class Refusal { None, Extension, Letter, Form, Duplicate };

// Liang's notation: letters with at most one digit between two of them, or
// at an end; '.' only at either end, outside the digits.
inline Refusal ParsePattern(const std::u16string& text, Pattern& pattern) {
  if (text.find(u'/') != std::u16string::npos) return Refusal::Extension;
  pattern.letters.clear();
  pattern.digits.assign(1, 0);
  bool digitLast = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= u'0' && unit <= u'9') {
      if (digitLast) return Refusal::Form;
      pattern.digits.back() = static_cast<uint8_t>(unit - u'0');
      digitLast = true;
      continue;
    }
    digitLast = false;
    if (unit == u'.') {
      if (i != 0 && i + 1 != text.size()) return Refusal::Form;
      pattern.letters += u'.';
    } else if (const uint8_t code = ToLetterCode(unit); code != 0) {
      pattern.letters += FromLetterCode(code);
    } else {
      return Refusal::Letter;
    }
    pattern.digits.push_back(0);
  }
  const size_t edges = std::count(pattern.letters.begin(), pattern.letters.end(), u'.');
  if (pattern.letters.size() == edges || pattern.letters.size() > longestPattern) return Refusal::Form;
  return Refusal::None;
}

// Drops every digit that a pattern lying inside the pattern gives at the
// same boundary with at least its value; judged on the digits as written,
// so a digit goes only where another, shorter pattern keeps the value.
inline void DropImpliedDigits(std::vector<Pattern>& patterns) {
  std::map<std::u16string, const Pattern*> byLetters;
  for (const Pattern& pattern : patterns) byLetters.emplace(pattern.letters, &pattern);
  std::vector<std::vector<uint8_t>> kept;
  for (const Pattern& pattern : patterns) {
    std::vector<uint8_t> digits = pattern.digits;
    const size_t n = pattern.letters.size();
    for (size_t start = 0; start < n; ++start) {
      for (size_t length = 1; start + length <= n; ++length) {
        if (length == n) continue;
        const auto inner = byLetters.find(pattern.letters.substr(start, length));
        if (inner == byLetters.end()) continue;
        const std::vector<uint8_t>& innerDigits = inner->second->digits;
        for (size_t j = 0; j < innerDigits.size(); ++j)
          if (innerDigits[j] != 0 && innerDigits[j] >= pattern.digits[start + j]) digits[start + j] = 0;
      }
    }
    kept.push_back(std::move(digits));
  }
  for (size_t i = 0; i < patterns.size(); ++i) patterns[i].digits = std::move(kept[i]);
}

inline std::string PatternSource(const std::vector<Pattern>& patterns, size_t count) {
  std::string source = "[patterns]\n";
  for (size_t i = 0; i < count; ++i) source += SourceText(patterns[i]) + "\n";
  return source;
}

struct Conversion {
  std::vector<Pattern> kept;
  std::vector<uint8_t> compiled;  // our pattern file
  std::string compileError;       // why nothing compiled, when compiled is empty
  size_t extensions = 0;          // libhyphen's replacement rules ("/")
  size_t foreignLetters = 0;      // letters our letter table cannot hold
  size_t malformed = 0;
  size_t duplicates = 0;    // the same letters again: the first is kept
  size_t implied = 0;       // every digit given by patterns inside them
  size_t overCapacity = 0;  // beyond what a pattern file holds
};

inline Conversion ConvertPatterns(const PatternFile& file) {
  Conversion conversion;
  std::vector<Pattern> patterns;
  std::map<std::u16string, size_t> seen;
  for (const std::string& text : file.patterns) {
    std::u16string units;
    if (file.charset == "UTF-8") {
      try {
        units = DecodeUtf8(text);
      } catch (const LexiconInputError&) {
        ++conversion.malformed;
        continue;
      }
    } else {
      units.assign(text.begin(), text.end());  // ISO8859-1 and ASCII
      for (char16_t& unit : units) unit &= 0xFF;
    }
    Pattern pattern;
    switch (ParsePattern(units, pattern)) {
      case Refusal::Extension:
        ++conversion.extensions;
        continue;
      case Refusal::Letter:
        ++conversion.foreignLetters;
        continue;
      case Refusal::Form:
        ++conversion.malformed;
        continue;
      default:
        break;
    }
    if (!seen.emplace(pattern.letters, patterns.size()).second) {
      ++conversion.duplicates;
      continue;
    }
    patterns.push_back(std::move(pattern));
  }
  DropImpliedDigits(patterns);
  const auto implied =
      std::remove_if(patterns.begin(), patterns.end(), [](const Pattern& p) { return p.DigitCount() == 0; });
  conversion.implied = static_cast<size_t>(patterns.end() - implied);
  patterns.erase(implied, patterns.end());
  std::sort(patterns.begin(), patterns.end(), [](const Pattern& a, const Pattern& b) {
    if (a.DigitCount() != b.DigitCount()) return a.DigitCount() < b.DigitCount();
    if (a.letters.size() != b.letters.size()) return a.letters.size() < b.letters.size();
    return a.letters < b.letters;
  });

  // The longest run from the front that compiles: each pattern added only
  // ever needs more ops and nodes.
  const auto compile = [&](size_t count) -> std::vector<uint8_t> {
    try {
      return CompilePatterns(PatternSource(patterns, count), "converted patterns");
    } catch (const SourceError& error) {
      conversion.compileError = error.what();
      return {};
    }
  };
  size_t low = 0, high = patterns.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (compile(middle).empty()) {
      high = middle - 1;
    } else {
      low = middle;
    }
  }
  conversion.compiled = compile(low);
  conversion.overCapacity = patterns.size() - low;
  patterns.resize(low);
  conversion.kept = std::move(patterns);
  return conversion;
}

// libhyphen applies, at each letter, the digits of the longest beginning
// of a pattern that ends there, and nothing of the patterns that end it:
// its files are prepared so that every beginning of a pattern carries the
// digits of all patterns that end it. The same preparation of ours.
inline std::vector<Pattern> WithEndingPatterns(const std::vector<Pattern>& patterns) {
  std::map<std::u16string, const Pattern*> byLetters;
  for (const Pattern& pattern : patterns) byLetters.emplace(pattern.letters, &pattern);
  std::map<std::u16string, std::vector<uint8_t>> prepared;
  for (const Pattern& pattern : patterns) {
    for (size_t length = 1; length <= pattern.letters.size(); ++length) {
      const std::u16string beginning = pattern.letters.substr(0, length);
      if (prepared.count(beginning) != 0) continue;
      std::vector<uint8_t> digits(length + 1, 0);
      for (size_t start = 0; start < length; ++start) {
        const auto ending = byLetters.find(beginning.substr(start));
        if (ending == byLetters.end()) continue;
        const std::vector<uint8_t>& endingDigits = ending->second->digits;
        for (size_t j = 0; j < endingDigits.size(); ++j)
          digits[start + j] = std::max(digits[start + j], endingDigits[j]);
      }
      prepared.emplace(beginning, std::move(digits));
    }
  }
  std::vector<Pattern> out;
  for (auto& [letters, digits] : prepared)
    if (std::count(digits.begin(), digits.end(), 0) != static_cast<std::ptrdiff_t>(digits.size()))
      out.push_back({letters, std::move(digits)});
  return out;
}

// A libhyphen file of the patterns, prepared as libhyphen needs them, with
// the minimums given.
inline std::string LibhyphenFile(const std::vector<Pattern>& patterns, int leftHyphenMin, int rightHyphenMin) {
  std::string text = "UTF-8\nLEFTHYPHENMIN " + std::to_string(leftHyphenMin) + "\nRIGHTHYPHENMIN " +
                     std::to_string(rightHyphenMin) + "\n";
  for (const Pattern& pattern : WithEndingPatterns(patterns)) text += SourceText(pattern) + "\n";
  return text;
}

}  // namespace liang
