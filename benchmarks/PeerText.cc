/*
 * Builds the texts and misspellings the engines are measured on, the same for the same inputs
 * since each generator starts from a fixed seed. MakeText draws words by rank through RankDraw,
 * misspells some through Misspell against the set of known words, and capitalises sentence starts.
 * It lays each word into one UTF-16 string while recording word, sentence and paragraph ranges
 * into it, plus the UTF-8 tokens for the peers. MakeMisspellings draws single-edit misspellings
 * from its own generator, and Capitalised and InCapitals raise ASCII and Latin-1 small letters.
 */
#include "benchmarks/PeerText.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "tools/lexicon-writer/HostForm.h"

namespace {

constexpr size_t sentenceWords = 12;
constexpr size_t sentencesPerParagraph = 8;
// 30 per thousand, about one word in 33; a word Misspell cannot change stays right and is not
// counted in misspelt.
constexpr uint32_t misspeltPerMille = 30;

bool IsSmallAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char c) { return IsSmallAscii(c) || (c >= 'A' && c <= 'Z'); }

// Draws ranks 0 to n-1, uniformly or by Zipf's law (exponent 1), from the
// generator's own numbers so that every library draws the same text.
class RankDraw {
 public:
  // Uniform draws need no table. Under Zipf, cumulative[k] holds 1/1 + ... + 1/(k+1): for n = 3,
  // 1, 1.5 and 1.833.
  RankDraw(size_t n, Spread spread) : n(n) {
    if (spread == Spread::Uniform) return;
    cumulative.reserve(n);
    double sum = 0;
    for (size_t r = 1; r <= n; ++r) cumulative.push_back(sum += 1.0 / static_cast<double>(r));
  }
  size_t operator()(std::mt19937& random) const {
    // Uniform: the raw 32-bit number modulo n.
    if (cumulative.empty()) return random() % n;
    // The number scaled from [0, 2^32) into [0, total); the first sum above it gives the rank.
    // With n = 3, at = 1.2 falls on index 1, rank 1, whose share is 0.5 of 1.833.
    const double at = static_cast<double>(random()) / 4294967296.0 * cumulative.back();
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), at);
    // min keeps the rank below n when at reaches the last sum, where upper_bound returns end.
    return std::min(n - 1, static_cast<size_t>(it - cumulative.begin()));
  }

 private:
  const size_t n;
  std::vector<double> cumulative;
};

// One plain letter changed so that the word is unknown as written, with a
// capital and without one; empty when twenty tries find none. A word of one
// letter keeps it: followed by a period it is an initial, which our
// speller does not verify.
std::string Misspell(const std::string& word, const std::unordered_set<std::string>& known, std::mt19937& random) {
  std::vector<size_t> letters;
  for (size_t i = 0; i < word.size(); ++i)
    if (IsAsciiLetter(word[i])) letters.push_back(i);
  // A word of one character, or with no ASCII letter, is never changed.
  if (letters.empty() || word.size() < 2) return {};
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::string changed = word;
    // The new letter may equal the old one; the word is then known, and the test below rejects the
    // try.
    changed[letters[random() % letters.size()]] = static_cast<char>('a' + random() % 26);
    std::string upper = changed, lower = changed;
    if (IsAsciiLetter(changed[0])) {
      // Clearing or setting bit 0x20 turns an ASCII letter capital or small.
      upper[0] = static_cast<char>(upper[0] & ~0x20);
      lower[0] = static_cast<char>(lower[0] | 0x20);
    }
    if (known.count(changed) == 0 && known.count(upper) == 0 && known.count(lower) == 0) return changed;
  }
  return {};
}

}  // namespace

Text MakeText(const std::vector<std::string>& ranked, size_t wordCount, Spread spread) {
  // known holds every word of the list, so a misspelling is never one of them.
  const std::unordered_set<std::string> known(ranked.begin(), ranked.end());
  const RankDraw draw(ranked.size(), spread);
  std::mt19937 random(20261216);
  Text text;
  text.tokens.reserve(wordCount);
  text.words.reserve(wordCount);
  uint32_t paragraphStart = 0, sentenceStart = 0;
  for (size_t i = 0; i < wordCount; ++i) {
    const size_t inSentence = i % sentenceWords;
    // The rank is drawn before the misspelling test, so every word takes its draws from the one
    // generator in a fixed order.
    std::string word = ranked[draw(random)];
    if (random() % 1000 < misspeltPerMille) {
      std::string changed = Misspell(word, known, random);
      if (!changed.empty()) {
        word = std::move(changed);
        ++text.misspelt;
      }
    }
    // Only a word of small plain letters (an apostrophe allowed) gets its
    // capital: the engines differ on the capital of a word like "iPad" at
    // the start of a sentence.
    if (inSentence == 0 && IsSmallAscii(word[0]) &&
        std::all_of(word.begin(), word.end(), [](char c) { return IsSmallAscii(c) || c == '\''; }))
      word[0] = static_cast<char>(word[0] - 32);
    // Ranges count UTF-16 units, so a word with letters beyond ASCII takes fewer units here than
    // bytes in its token.
    const std::u16string units = DecodeUtf8(word);
    const auto start = static_cast<uint32_t>(text.units.size());
    text.units += units;
    text.words.push_back({start, static_cast<uint32_t>(units.size())});
    text.tokens.push_back(std::move(word));
    // The text's last word always ends a sentence, so the last one may be short: 30 words give
    // sentences of 12, 12 and 6.
    const bool sentenceEnds = inSentence + 1 == sentenceWords || i + 1 == wordCount;
    text.units += sentenceEnds ? u". " : u" ";
    if (sentenceEnds) {
      const auto end = static_cast<uint32_t>(text.units.size());
      // A sentence's range holds its period and trailing space and starts where the previous
      // sentence or paragraph ended.
      text.sentences.push_back({sentenceStart, end - sentenceStart});
      sentenceStart = end;
      // Every eighth sentence, and the last, closes a paragraph; the newline belongs to the
      // paragraph, and the next sentence starts after it.
      if (text.sentences.size() % sentencesPerParagraph == 0 || i + 1 == wordCount) {
        text.units += u"\n";
        const auto paragraphEnd = static_cast<uint32_t>(text.units.size());
        text.paragraphs.push_back({paragraphStart, paragraphEnd - paragraphStart});
        paragraphStart = sentenceStart = paragraphEnd;
      }
    }
  }
  return text;
}

std::vector<Misspelling> MakeMisspellings(const std::vector<std::string>& list, size_t count) {
  const std::unordered_set<std::string> known(list.begin(), list.end());
  std::mt19937 random(7);
  std::vector<Misspelling> out;
  // Words shorter than five letters or not all small are skipped, and the draw goes on until count
  // misspellings are found.
  while (out.size() < count) {
    const std::string& word = list[random() % list.size()];
    if (word.size() < 5 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    std::string wrong = word;
    const size_t at = random() % word.size();
    const char letter = static_cast<char>('a' + random() % 26);
    // For "house" with at 2 and letter x: changed "hoxse", added "hoxuse", dropped "hose", swapped
    // "hosue"; a result in the list, such as "hose", is dropped and another word drawn.
    switch (random() % 4) {
      case 0: wrong[at] = letter; break;
      case 1: wrong.insert(at, 1, letter); break;
      case 2: wrong.erase(at, 1); break;
      default:
        // At the last letter there is nothing to swap, so the word stays as it was and the known
        // test drops it.
        if (at + 1 < wrong.size()) std::swap(wrong[at], wrong[at + 1]);
        break;
    }
    if (known.count(wrong) == 0) out.push_back({wrong, word, DecodeUtf8(wrong), DecodeUtf8(word)});
  }
  return out;
}

namespace {

char16_t Upper(char16_t c) {
  // Latin-1 small letters 0xE0 to 0xFE sit 0x20 above their capitals; 0xF7, the division sign, is
  // left, as are 0xFF and every other unit.
  return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? static_cast<char16_t>(c - 0x20) : c;
}

}  // namespace

std::u16string Capitalised(std::u16string word) {
  if (!word.empty()) word[0] = Upper(word[0]);
  return word;
}

std::u16string InCapitals(std::u16string word) {
  std::transform(word.begin(), word.end(), word.begin(), Upper);
  return word;
}
