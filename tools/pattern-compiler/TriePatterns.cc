/*
 * Turns each written pattern into the bytes its trie path will hold: each code is mapped through
 * its letter class as the word preparation would map it, and each marked word edge adds '.' with a
 * 0 digit. Each new letter sequence is recorded in seen with its index, added to the trie nodes
 * and kept. A repeated sequence is only checked against the first one's digits. Each fault is
 * thrown as a SourceError inside Add and caught there into faults, so the faulty pattern is left
 * out and later patterns are still added.
 */
#include "tools/pattern-compiler/TriePatterns.h"

#include <optional>
#include <unordered_map>

#include "hyphenator/PatternFile.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/SourceError.h"

namespace {

// ClassName tests only for this class and describes any other class as 0xFE.
constexpr uint8_t separatorClass = 0xFD;

// The letter that the word preparation stores for a code of the class, or
// nothing for the two classes that are no letter.
std::optional<uint8_t> PreparedLetter(uint8_t code, uint8_t letterClass) {
  const uint8_t letter = ClassifyLetter(code, letterClass).letter;
  // Only classes from 0xF8 up can yield nothing; below that, even these two letter bytes are kept.
  if (letterClass >= 0xF8 && (letter == separatorLetter || letter == unpreparedLetter)) return std::nullopt;
  return letter;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ClassName(uint8_t letterClass) {
  return letterClass == separatorClass ? "0xFD, a separator" : "0xFE, which keeps a word from being hyphenated";
}

}  // namespace

void TriePatternSet::Add(const SourcePattern& written) {
  try {
    auto fail = [&](const std::string& message) {
      throw SourceError(faults.SourceName(), written.line, "pattern " + Quote(written.text) + ": " + message);
    };
    TriePattern pattern;
    pattern.text = written.text;
    pattern.line = written.line;
    if (written.leadingEdge) {
      pattern.letters.push_back('.');
      pattern.digits.push_back(0);
    }
    for (size_t i = 0; i < written.codes.size(); ++i) {
      const uint8_t letterClass = letterClasses[written.codes[i]];
      const std::optional<uint8_t> letter = PreparedLetter(written.codes[i], letterClass);
      // The i-th character of letters is taken as the one written for the i-th code, and is used
      // only in messages.
      const std::string character = "'" + EncodeUtf8(written.letters.substr(i, 1)) + "'";
      // fail throws, so the dereferences below are reached only when a letter exists.
      if (!letter) fail(character + " has class " + ClassName(letterClass) + "; no pattern can hold it");
      // The record tags; no letter code and no class gives them today.
      if (*letter == patternNoNode || *letter == patternReference)
        fail(character + " would be the byte " + (*letter == patternNoNode ? "0xF0" : "0xF9") +
             ", which the trie cannot hold");
      pattern.letters.push_back(static_cast<char>(*letter));
    }
    if (written.trailingEdge) pattern.letters.push_back('.');
    // For a leading edge, two letters a and b and written digits {0,1,0}, letters becomes ".ab"
    // and digits becomes {0,0,1,0}, one more than the letters.
    pattern.digits.insert(pattern.digits.end(), written.digits.begin(), written.digits.end());
    if (written.trailingEdge) pattern.digits.push_back(0);

    // The stored index is patterns.size(), the slot that push_back fills next.
    const auto [it, added] = seen.try_emplace(pattern.letters, patterns.size());
    if (added) {
      // Nodes are added before the move, while pattern.letters still holds the sequence.
      nodes.Add(pattern.letters);
      patterns.push_back(std::move(pattern));
    } else if (const TriePattern& first = patterns[it->second]; first.digits != pattern.digits) {
      fail("the letters of pattern " + Quote(first.text) + " (line " + std::to_string(first.line) +
           ") with other digits");
    }
  } catch (const SourceError& fault) {
    // The fault is kept and Add returns normally.
    faults.Add(fault);
  }
}
