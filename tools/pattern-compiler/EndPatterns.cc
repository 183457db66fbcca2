/*
 * Raises each end pattern's boundary values to the largest that any pattern inside it, from its
 * second letter on, gives there; inner patterns are found by their letters in a map. Results wait
 * in folded until all are done, so each end pattern reads the other patterns' digits as written.
 */
#include "tools/pattern-compiler/EndPatterns.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

void FoldIntoEndPatterns(std::vector<TriePattern>& patterns) {
  std::unordered_map<std::string_view, size_t> byLetters;
  for (size_t i = 0; i < patterns.size(); ++i) byLetters.emplace(patterns[i].letters, i);
  // Only the digits as written are folded in: whatever an end pattern
  // inside this one takes on lies inside this one as well.
  std::vector<std::pair<size_t, std::vector<uint8_t>>> folded;
  for (size_t i = 0; i < patterns.size(); ++i) {
    const std::string_view letters = patterns[i].letters;
    if (letters.back() != '.') continue;
    std::vector<uint8_t> digits = patterns[i].digits;
    for (size_t start = 1; start < letters.size(); ++start) {
      for (size_t length = 1; start + length <= letters.size(); ++length) {
        const auto inner = byLetters.find(letters.substr(start, length));
        if (inner == byLetters.end()) continue;
        const std::vector<uint8_t>& innerDigits = patterns[inner->second].digits;
        // Inner digit j lies on outer boundary start + j: inner "ab" at start 1 of "xab." puts its
        // three values on boundaries 1 to 3.
        for (size_t j = 0; j < innerDigits.size(); ++j) digits[start + j] = std::max(digits[start + j], innerDigits[j]);
      }
    }
    folded.emplace_back(i, std::move(digits));
  }
  for (auto& [i, digits] : folded) patterns[i].digits = std::move(digits);
}
