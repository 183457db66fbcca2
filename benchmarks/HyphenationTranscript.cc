/*
 * Writes a transcript of a loaded hyphenator library's behaviour on patterns converted from a
 * libhyphen pattern file. The compiled patterns and an empty dictionary go to disk, and one
 * Instance checks sampled words, their capitalised forms and edge words against them. A second
 * Instance then checks a dictionary of sampled words with breaks from libhyphen on the kept
 * patterns. Each Instance holds an init handle and one opened lexicon: Open must come before
 * Check, and the destructor prints the terminate result. Every Check prints one line with its
 * result, the break codes, the change buffer and the case class.
 */
#include "benchmarks/HyphenationTranscript.h"

#include <algorithm>
#include <fstream>

#include "benchmarks/Libhyphen.h"
#include "benchmarks/LiangPatterns.h"
#include "benchmarks/PeerText.h"
#include "benchmarks/SpellerTranscript.h"
#include "engine/BuildLanguage.h"
#include "tools/host-loader/HyphenatorLibrary.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/LexiconFiles.h"

namespace fs = std::filesystem;

namespace {

// Size of the code and change arrays; at most this many entries are ever printed, even when a
// larger count is passed.
constexpr uint32_t outputCapacity = 512;
// Fill for the code array and the case class before each call, so entries the library leaves
// unwritten print as '~'.
constexpr uint32_t untouched = 0x5A5A5A5Au;
constexpr char16_t unwrittenUnit = 0xFFFF;
constexpr size_t patternWords = 15000;
constexpr size_t otherWords = 3000;
constexpr size_t dictionaryWords = 3000;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every stride-th word of the list, at most count of them.
std::vector<std::string> Sample(const std::vector<std::string>& list, size_t count) {
  std::vector<std::string> sample;
  // For example, a list of 45000 and a count of 15000 give a stride of 3 (indexes 0, 3, 6, ...). A
  // list shorter than the count gives a stride of 1, which takes the whole list.
  const size_t stride = std::max<size_t>(1, list.size() / count);
  for (size_t i = 0; i < list.size() && sample.size() < count; i += stride) sample.push_back(list[i]);
  return sample;
}

class Instance {
 public:
  Instance(const HyphenatorLibrary& hyphenator, std::FILE* out) : hyphenator(hyphenator), out(out) {
    const InitParams params{InterfaceVersion};
    // Init stores its handle in instance; the result is only printed, so construction goes on even
    // when Init fails.
    const uint32_t init = hyphenator.Init(&instance, &params);
    std::fprintf(out, "hyphenator init %s\n", Hex(init).c_str());
  }
  // The destructor passes 0 to Terminate; a scope's end therefore prints the terminate line before
  // any later Instance's init line.
  ~Instance() { std::fprintf(out, "hyphenator terminate %s\n", Hex(hyphenator.Terminate(instance, 0)).c_str()); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool Open(const fs::path& patternPath) {
    const std::u16string path = patternPath.u16string();
    const LexiconOpenIn in{path.c_str(), 0, LexiconTypeMain, LanguageAny};
    LexiconOpenOut opened{nullptr, 0, 0, 0, 0, 0};
    const uint32_t result = hyphenator.OpenLex(instance, &in, &opened);
    // The lexicon number is kept even when OpenLex fails, and Check passes it as the only lexicon.
    lexicon = opened.lexicon;
    std::fprintf(out, "open %s %s lexicon %d language %s\n", patternPath.filename().string().c_str(),
                 Hex(result).c_str(), opened.lexicon, Hex(opened.language & 0xFFFF).c_str());
    return result == 0;
  }

  // count: the entries of each output array; the word's length and one
  // unless given.
  void Check(const std::string& label, const std::u16string& word, uint32_t count = 0) {
    // Default count: for "abc" it is 4; for the 600-letter edge word it is capped at 512.
    if (count == 0) count = static_cast<uint32_t>(std::min<size_t>(word.size() + 1, outputCapacity));
    // Both arrays are refilled before every call so that no earlier call's output shows in this
    // line.
    std::fill(std::begin(codes), std::end(codes), untouched);
    std::fill(std::begin(changes), std::end(changes), unwrittenUnit);
    const int32_t lexicons[] = {lexicon};
    const HyphenInput input{word.c_str(), lexicons, 1};
    HyphenOutput output{codes, changes, count, untouched};
    const uint32_t result = hyphenator.Check(instance, &input, &output);
    std::string marks;
    const uint32_t shown = std::min(count, outputCapacity);
    for (uint32_t j = 0; j < shown; ++j)
      marks += codes[j] == untouched ? '~' : codes[j] < 10 ? static_cast<char>('0' + codes[j]) : '?';
    std::fprintf(out, "%s \"%s\" n%u r%s c%s x\"%s\" k%s\n", label.c_str(), Escaped(word).c_str(), count,
                 Hex(result).c_str(), marks.c_str(), Escaped(std::u16string(changes, shown)).c_str(),
                 output.caseClass == untouched ? "~" : std::to_string(output.caseClass).c_str());
  }

 private:
  const HyphenatorLibrary& hyphenator;
  std::FILE* const out;
  int32_t instance = 0;
  int32_t lexicon = 0;
  uint32_t codes[outputCapacity];
  char16_t changes[outputCapacity];
};

// Words whose hyphens, lengths and letters the roads treat apart.
std::vector<std::u16string> EdgeWords(const std::vector<std::string>& plain) {
  // Fallback words for when plain has fewer than two entries.
  const std::u16string a = plain.empty() ? u"hyphenation" : DecodeUtf8(plain[0]);
  const std::u16string b = plain.size() < 2 ? u"patterns" : DecodeUtf8(plain[1]);
  // Empty and one- to three-letter words; hard, doubled, non-breaking and soft hyphens;
  // apostrophe, digit and space joins; capitals; accented letters; and runs of 254, 300, 511 and
  // 600 letters around the 512 array size.
  return {u"",         u"a",         u"ab",         u"abc",        a + u"-" + b,     u"-" + a,        a + u"-",
          a + u"--" + b, a + u"\u2011" + b, a + u"\u00AD" + b, a + u"'" + b, a + u"1" + b, a + u" " + b,
          InCapitals(a), std::u16string(254, u'a'), std::u16string(300, u'b'), std::u16string(511, u'c'),
          std::u16string(600, u'd'), a + u"\u00E9" + b, u"\u00C5" + a};
}

}  // namespace

bool HyphenationTranscript(const std::string& library, const std::string& patternFile,
                           const std::vector<std::string>& plain, const std::vector<std::string>& whole,
                           const fs::path& folder, std::FILE* out) {
  HyphenatorLibrary hyphenator;
  std::string error;
  if (!hyphenator.Load(library, error)) {
    std::fprintf(stderr, "behaviour_transcript: %s: %s\n", library.c_str(), error.c_str());
    return false;
  }
  const liang::PatternFile file = liang::ReadPatternFile(patternFile);
  const liang::Conversion conversion = liang::ConvertPatterns(file);
  // An empty compiled result means that not even the shortest prefix of the sorted patterns
  // compiled.
  if (conversion.compiled.empty()) {
    std::fprintf(stderr, "behaviour_transcript: no patterns from %s\n", patternFile.c_str());
    return false;
  }
  std::fprintf(out, "== hyphenation: %zu patterns kept of %s\n", conversion.kept.size(), patternFile.c_str());
  std::fprintf(out, "hyphenator %s\n", VersionLine(hyphenator.Version).c_str());
  const std::string compiled(conversion.compiled.begin(), conversion.compiled.end());
  const Bytes emptyDictionary = lexiconFiles::ValidFile(BuildLanguage);
  WriteFile(folder / "hyph-pat.bin", compiled);
  WriteFile(folder / "hyph-dic.bin", std::string(emptyDictionary.begin(), emptyDictionary.end()));
  const fs::path keptPath = folder / "kept.dic";
  // The kept patterns are written in libhyphen's form with left and right minimums of 2, for the
  // Libhyphen load below.
  WriteFile(keptPath, liang::LibhyphenFile(conversion.kept, 2, 2));

  {
    // The scope ends this instance before the dictionary files are written. A failed Open still
    // returns true, since its line is already in the transcript.
    Instance patterns(hyphenator, out);
    if (!patterns.Open(folder / "hyph-pat.bin")) return true;
    std::fprintf(out, "-- pattern road\n");
    const std::vector<std::string> sample = Sample(plain, patternWords);
    for (size_t i = 0; i < sample.size(); ++i) {
      const std::u16string word = DecodeUtf8(sample[i]);
      patterns.Check("p " + std::to_string(i), word);
      // Every fifth sampled word is also checked capitalised and in capitals.
      if (i % 5 == 0) {
        patterns.Check("p " + std::to_string(i) + "^", Capitalised(word));
        patterns.Check("p " + std::to_string(i) + "^^", InCapitals(word));
      }
    }
    for (const std::string& word : Sample(whole, otherWords)) patterns.Check("w", DecodeUtf8(word));
    for (const std::u16string& word : EdgeWords(plain)) {
      patterns.Check("edge", word);
      // Counts of 1, 3 and 513 test output arrays shorter than the word, and one larger than the
      // array size.
      for (const uint32_t count : {1u, 3u, 513u}) patterns.Check("edge", word, count);
    }
  }

  std::vector<Word> words;
  for (const std::string& entry : Sample(plain, dictionaryWords)) {
    std::string lower = entry;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    words.push_back({DecodeUtf8(entry), lower});
  }
  Libhyphen kept(keptPath.string());
  // A null dictionary means libhyphen could not load kept.dic, so no dictionary can be built.
  if (kept.dictionary == nullptr) {
    std::fprintf(stderr, "behaviour_transcript: libhyphen does not load the kept patterns\n");
    return false;
  }
  const Bytes dictionary = DictionaryOf(words, kept);
  WriteFile(folder / "words-dic.bin", std::string(dictionary.begin(), dictionary.end()));
  // The same compiled patterns are written under a second name, beside words-dic.bin.
  WriteFile(folder / "words-pat.bin", compiled);
  Instance roads(hyphenator, out);
  if (!roads.Open(folder / "words-pat.bin")) return true;
  std::fprintf(out, "-- dictionary road\n");
  for (size_t i = 0; i < words.size(); ++i) {
    const std::u16string& word = words[i].units;
    roads.Check("d " + std::to_string(i), word);
    roads.Check("d " + std::to_string(i) + "^", Capitalised(word));
    roads.Check("d " + std::to_string(i) + "^^", InCapitals(word));
    // Every tenth word is also checked with a count of 3, fewer entries than most words need.
    if (i % 10 == 0) roads.Check("d " + std::to_string(i) + " short", word, 3);
  }
  for (const std::u16string& word : EdgeWords(plain)) roads.Check("d edge", word);
  return true;
}
