#include "benchmarks/PeerLexicon.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

#include "benchmarks/PlainWordList.h"
#include "engine/BuildLanguage.h"

namespace fs = std::filesystem;

namespace {

// Fisher-Yates on the generator's own numbers: std::shuffle may order
// differently from one library to the next.
void FixedShuffle(std::vector<std::string>& words) {
  std::mt19937 random(20260318);
  for (size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[random() % i]);
}

}  // namespace

std::vector<std::string> ReadRankedWords(const std::string& path, ListKind kind) {
  std::vector<std::string> words =
      ReadWordList(path, kind == ListKind::Plain ? IsPlainWord : [](const std::string& word) { return !word.empty(); });
  FixedShuffle(words);
  return words;
}

bool BuildPeerLexicon(PeerLexicon& lexicon, const fs::path& folder) {
  const fs::path stem = folder / lexicon.key;
  lexicon.aff = stem.string() + ".aff";
  lexicon.dic = stem.string() + ".dic";
  const fs::path source = stem.string() + ".lexsrc", compiled = stem.string() + ".lex";
  {
    std::ofstream aff(lexicon.aff);
    aff << "SET UTF-8\n";
    std::ofstream dic(lexicon.dic);
    dic << lexicon.words.size() << '\n';
    for (const std::string& word : lexicon.words) dic << word << '\n';
    std::ofstream out(source);
    out << "[lexicon]\nlanguage " << BuildLanguage << "\n[flags]\nword WI\n[words]\n";
    for (const std::string& word : lexicon.words) out << word << " word\n";
  }
  const std::string compile = std::string(VORPEL_LEXC) + " '" + source.string() + "' '" + compiled.string() + "' >/dev/null";  // its summary line; errors still reach stderr
  if (std::system(compile.c_str()) != 0) return false;
  lexicon.ours = compiled.u16string();
  return true;
}

std::string Thousands(size_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}
