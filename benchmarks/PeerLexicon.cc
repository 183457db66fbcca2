#include "benchmarks/PeerLexicon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "benchmarks/PlainWordList.h"
#include "engine/BuildLanguage.h"
#include "platform/Utf8.h"
#include "tools/lexicon-writer/HostForm.h"

namespace fs = std::filesystem;

namespace {

// Fisher-Yates on the generator's own numbers: std::shuffle may order
// differently from one library to the next.
void FixedShuffle(std::vector<std::string>& words) {
  std::mt19937 random(20260318);
  for (size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[random() % i]);
}

// The letters of the words, the most frequent first, as a dictionary's TRY
// line gives them: those the peers' suggestions may put in for a letter or
// insert.
std::string TryLetters(const std::vector<std::string>& words) {
  std::map<char32_t, size_t> counts;
  for (const std::string& word : words) {
    const std::u16string units = DecodeUtf8(word);
    for (size_t i = 0; i < units.size();) ++counts[platform::NextUtf16Char(units, i)];
  }
  std::vector<std::pair<char32_t, size_t>> ranked(counts.begin(), counts.end());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::u16string letters;
  for (const auto& entry : ranked) {
    char16_t units[2];
    letters.append(units, platform::EncodeUtf16Char(entry.first, units));
  }
  return EncodeUtf8(letters);
}

}  // namespace

std::vector<std::string> ReadRankedWords(const std::string& path, ListKind kind) {
  // The peers take the words as UTF-8 and we as UTF-16: a line that is no
  // UTF-8 would be two different words.
  std::vector<std::string> words = ReadWordList(path, kind == ListKind::Plain ? IsPlainWord : [](const std::string& word) {
    std::u16string units;
    return !word.empty() && platform::Utf8ToUtf16(word, units);
  });
  FixedShuffle(words);
  return words;
}

bool BuildPeerLexicon(PeerLexicon& lexicon, const fs::path& folder) {
  return BuildPeerLexicon(lexicon, folder, VORPEL_LEXC);
}

bool BuildPeerLexicon(PeerLexicon& lexicon, const fs::path& folder, const std::string& compiler) {
  const fs::path stem = folder / lexicon.key;
  lexicon.aff = stem.string() + ".aff";
  lexicon.dic = stem.string() + ".dic";
  const fs::path source = stem.string() + ".lexsrc", compiled = stem.string() + ".lex";
  {
    std::ofstream aff(lexicon.aff);
    aff << "SET UTF-8\nTRY " << TryLetters(lexicon.words) << '\n';
    std::ofstream dic(lexicon.dic);
    dic << lexicon.words.size() << '\n';
    for (const std::string& word : lexicon.words) dic << word << '\n';
    std::ofstream out(source);
    out << "[lexicon]\nlanguage " << BuildLanguage << "\n[flags]\nword WI\n[words]\n";
    for (const std::string& word : lexicon.words) out << word << " word\n";
  }
  const std::string compile = compiler + " '" + source.string() + "' '" + compiled.string() + "' >/dev/null";  // its summary line; errors still reach stderr
  if (std::system(compile.c_str()) != 0) return false;
  lexicon.ours = compiled.u16string();
  return true;
}

std::vector<LexiconSize> LexiconSizes(size_t listWords) {
  std::vector<LexiconSize> out;
  for (const LexiconSize size : {LexiconSize{"10k", 10000}, LexiconSize{"100k", 100000}, LexiconSize{"all", listWords}}) {
    const size_t count = std::min(size.words, listWords);
    if (out.empty() || out.back().words != count) out.push_back({size.key, count});
  }
  return out;
}

PeerLexicon FirstWords(const std::string& listKey, const LexiconSize& size, const std::vector<std::string>& ranked) {
  return PeerLexicon(listKey + "-" + size.key, listKey + " " + Thousands(size.words),
                     std::vector<std::string>(ranked.begin(), ranked.begin() + static_cast<long>(size.words)));
}

std::string Thousands(size_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}
