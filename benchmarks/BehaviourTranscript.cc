// A transcript of what a built speller and hyphenator answer, so that two
// builds can be shown to answer alike byte for byte (scripts/compare-behaviour).
// The libraries are loaded by path as a host loads them; the data are the
// peer benchmark's: wamerican-huge whole and in plain letters, as lexicons
// of 10,000, 100,000 and all its words, compiled with vorpel-lexc. On each
// lexicon, every SpellerCheck command: every word verified alone (every
// seventh also capitalised and in capitals, with command 10, and words the
// lexicon lacks); two misspelt texts of the peer benchmark's generator a
// paragraph, a sentence and a word a call, under the option bits and
// states that change verdicts; a text of the cases that the options, the
// initial and repeated-word rules and trailing units decide, under every
// combination of the option bits; and suggestions and anagrams of a fixed
// sample of misspellings, as written, capitalised, in capitals and at a
// sentence start, with and without ratings and into outputs too small.
// Then the user lists (built-in and file-backed) on the smallest lexicon,
// and the hyphenator on both of its roads (see HyphenationTranscript.h).
// Every call is one line with its whole output record.
//
//   build/benchmarks/behaviour_transcript --speller LIBRARY [--hyphenator LIBRARY] [--out FILE]
//                                         [--list FILE | --generated N] [--patterns FILE]
//                                         [--lexicon-compiler PROGRAM]
//
// --generated N takes N generated words of Sami shape for the list, for a
// quick run; --lexicon-compiler another vorpel-lexc than the build's (both
// runs of a comparison must compile the same lexicons). The exit code is 0
// once the transcript is written, 2 when a library, the list or a lexicon
// cannot be had.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/GeneratedLexicon.h"
#include "benchmarks/HyphenationTranscript.h"
#include "benchmarks/PeerLexicon.h"
#include "benchmarks/PeerText.h"
#include "benchmarks/SpellerTranscript.h"
#include "benchmarks/UserListTranscript.h"
#include "tools/lexicon-writer/HostForm.h"

namespace {

struct Options {
  std::string speller, hyphenator, out;
  std::string compiler = VORPEL_LEXC;
  std::string list = "/usr/share/dict/american-english-huge";
  std::string patterns = "/usr/share/hyphen/hyph_en_US.dic";
  size_t generated = 0;
};

constexpr size_t textWords = 12000;
constexpr size_t variantStride = 7;
constexpr size_t foreignWords = 10000;
constexpr size_t misspellings = 150;

// The option bits that decide a verdict of verification.
constexpr uint32_t verdictOptions[] = {OptionIgnoreAllCaps,       OptionIgnoreDigits,      OptionIgnoreRoman,
                                       OptionRepeatedWords,       OptionIgnoreSingleLetters, OptionIgnoreCapitalised};
constexpr uint32_t allVerdictOptions = OptionIgnoreAllCaps | OptionIgnoreDigits | OptionIgnoreRoman |
                                       OptionRepeatedWords | OptionIgnoreSingleLetters | OptionIgnoreCapitalised;

Text::Range Whole(const std::u16string& text) { return {0, static_cast<uint32_t>(text.size())}; }

// A word a call, each word its own text, as a host checks a word it is given.
void VerifyWords(SpellerTranscript& transcript, const std::vector<std::string>& words, size_t begin, size_t end,
                 size_t stride, const char* tag) {
  for (size_t i = begin; i < end; i += stride) {
    const std::u16string word = DecodeUtf8(words[i]);
    const std::string label = std::string(tag) + " " + std::to_string(i);
    transcript.Call(label, CommandVerify, word, Whole(word), 0);
    if (i % variantStride != 0) continue;
    const std::u16string capitalised = Capitalised(word), capitals = InCapitals(word);
    if (capitalised != word) transcript.Call(label + "^", CommandVerify, capitalised, Whole(capitalised), 0);
    if (capitals != capitalised) transcript.Call(label + "^^", CommandVerify, capitals, Whole(capitals), 0);
    transcript.Call(label + " x", CommandVerifyExtended, word, Whole(word), 0);
  }
}

void WalkRanges(SpellerTranscript& transcript, const std::string& label, uint32_t command, const Text& text,
                const std::vector<Text::Range>& ranges, uint32_t firstState) {
  for (size_t i = 0; i < ranges.size(); ++i)
    transcript.Walk(label + " " + std::to_string(i), command, text.units, ranges[i], i == 0 ? firstState : StateContinue);
}

void VerifyText(SpellerTranscript& transcript, const Text& text, const std::string& name) {
  transcript.Note("text " + name + ": " + std::to_string(text.tokens.size()) + " words, " +
                  std::to_string(text.misspelt) + " misspelt, " + std::to_string(text.units.size()) + " units");
  for (const uint32_t options : {0u, OptionRepeatedWords, allVerdictOptions}) {
    transcript.SetOptions(options);
    WalkRanges(transcript, name + " paragraph", CommandVerify, text, text.paragraphs, 0);
  }
  transcript.SetOptions(0);
  WalkRanges(transcript, name + " paragraph x", CommandVerifyExtended, text, text.paragraphs, 0);
  WalkRanges(transcript, name + " paragraph keep", CommandVerify, text, text.paragraphs, StateKeep);
  WalkRanges(transcript, name + " paragraph trust", CommandVerify, text, text.paragraphs, StateNoVerify);
  WalkRanges(transcript, name + " sentence", CommandVerify, text, text.sentences, 0);
  WalkRanges(transcript, name + " word", CommandVerify, text, text.words, 0);
  // Each word its own text, as the peer benchmark calls a word at a time.
  for (size_t i = 0; i < text.words.size(); ++i) {
    const std::u16string word = text.units.substr(text.words[i].start, text.words[i].length);
    transcript.Call(name + " alone " + std::to_string(i), CommandVerify, word, Whole(word), 0);
  }
}

// The cases the option bits and the rules around a word decide, on words
// of the lexicon.
std::u16string EdgeText(const std::vector<std::string>& words) {
  std::vector<std::u16string> small;
  for (const std::string& word : words) {
    if (word.size() >= 3 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      small.push_back(DecodeUtf8(word));
    if (small.size() == 4) break;
  }
  while (small.size() < 4) small.push_back(u"word");
  const std::u16string& a = small[0];
  const std::u16string& b = small[1];
  const std::u16string& c = small[2];
  const std::u16string& d = small[3];
  return a + u" " + a + u" " + b + u", " + b + u". K. " + Capitalised(c) + u" " + InCapitals(d) + u" " + d + u"1 " +
         d + u"1 mix MIX Mix xiv 1984 x " + a + u"-" + b + u" " + c + u"-- " + d + u"'s (" + a + u") \"" + b +
         u"\" etc. U.S.A. " + InCapitals(a) + u". " + c + u"\u2011" + d + u" " + a + u"\u00E9 " + b + u"\t" + c +
         u"... " + d + u"!\n" + Capitalised(a) + u" " + a;
}

void VerifyEdges(SpellerTranscript& transcript, const std::u16string& text) {
  transcript.Note("edge text \"" + Escaped(text) + "\"");
  for (uint32_t combination = 0; combination < (1u << std::size(verdictOptions)); ++combination) {
    uint32_t options = 0;
    for (size_t bit = 0; bit < std::size(verdictOptions); ++bit)
      if (combination & (1u << bit)) options |= verdictOptions[bit];
    transcript.SetOptions(options);
    transcript.Walk("edge", CommandVerify, text, Whole(text), 0);
    transcript.Walk("edge x", CommandVerifyExtended, text, Whole(text), 0);
    transcript.Walk("edge trust", CommandVerify, text, Whole(text), StateNoVerify);
  }
  transcript.SetOptions(0);
  // A range that ends on an initial, and ranges cut inside words.
  for (uint32_t start = 0; start < text.size(); start += 5)
    transcript.Walk("edge from " + std::to_string(start), CommandVerify, text,
                    {start, std::min<uint32_t>(7, static_cast<uint32_t>(text.size()) - start)}, StateContinue);
}

void Suggest(SpellerTranscript& transcript, const std::vector<std::string>& words) {
  if (std::none_of(words.begin(), words.end(), [](const std::string& w) {
        return w.size() >= 5 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      }))
    return;
  const std::vector<Misspelling> sample = MakeMisspellings(words, misspellings);
  transcript.SetOptions(OptionRatings);
  for (size_t i = 0; i < sample.size(); ++i) {
    const Misspelling& m = sample[i];
    const std::string label = "suggest " + std::to_string(i);
    for (const std::u16string& word : {m.wrongUnits, Capitalised(m.wrongUnits), InCapitals(m.wrongUnits)})
      transcript.Call(label, CommandSuggest, word, Whole(word), 0);
    // The range begins at the period, which starts a sentence.
    const std::u16string sentence = u"end. " + Capitalised(m.wrongUnits) + u" more";
    transcript.Call(label + " start", CommandSuggest, sentence, {3, static_cast<uint32_t>(m.wrongUnits.size() + 2)}, 0);
    transcript.Call(label + " known", CommandSuggest, m.rightUnits, Whole(m.rightUnits), 0);
    transcript.Call("anagrams " + std::to_string(i), CommandAnagrams, m.wrongUnits, Whole(m.wrongUnits), 0);
    transcript.Call("anagrams " + std::to_string(i) + " known", CommandAnagrams, m.rightUnits, Whole(m.rightUnits), 0);
    if (i % 5 != 0) continue;
    transcript.Call(label + " two entries", CommandSuggest, m.wrongUnits, Whole(m.wrongUnits), 0, 2);
    transcript.Call(label + " 16 units", CommandSuggest, m.wrongUnits, Whole(m.wrongUnits), 0,
                    SpellerTranscript::entrySlots, 16);
  }
  transcript.SetOptions(0);
  for (size_t i = 0; i < sample.size(); i += 10)
    transcript.Call("suggest " + std::to_string(i) + " unrated", CommandSuggest, sample[i].wrongUnits,
                    Whole(sample[i].wrongUnits), 0);
}

void OtherCommands(SpellerTranscript& transcript) {
  const std::u16string word = u"word";
  transcript.Call("end-suggest", CommandEndSuggest, word, Whole(word), 0);
  transcript.Call("command 5", 5, word, Whole(word), 0);
  const std::u16string longWord(200, u'a');
  transcript.Call("suggest 200 units", CommandSuggest, longWord, Whole(longWord), 0);
  transcript.Call("anagrams 199 units", CommandAnagrams, longWord, {0, 199}, 0);
  transcript.Call("empty range", CommandVerify, word, {4, 0}, 0);
}

void Shape(SpellerTranscript& transcript, const PeerLexicon& lexicon, const std::vector<std::string>& ranked) {
  transcript.Note("== " + lexicon.key + " (" + std::to_string(lexicon.words.size()) + " words)");
  if (!transcript.Begin(lexicon.ours)) return;
  transcript.Note("-- words");
  VerifyWords(transcript, lexicon.words, 0, lexicon.words.size(), 1, "word");
  if (ranked.size() > lexicon.words.size()) {
    const size_t stride = std::max<size_t>(1, (ranked.size() - lexicon.words.size()) / foreignWords);
    VerifyWords(transcript, ranked, lexicon.words.size(), ranked.size(), stride, "foreign");
  }
  transcript.Note("-- texts");
  VerifyText(transcript, MakeText(lexicon.words, textWords, Spread::Uniform), "uniform");
  VerifyText(transcript, MakeText(lexicon.words, textWords, Spread::Zipf), "zipf");
  transcript.Note("-- edges");
  VerifyEdges(transcript, EdgeText(lexicon.words));
  transcript.Note("-- suggestions");
  Suggest(transcript, lexicon.words);
  OtherCommands(transcript);
}

std::vector<std::string> GeneratedList(size_t count) {
  std::vector<std::string> words;
  for (const std::u16string& word : GenerateWords(count)) words.push_back(EncodeUtf8(word));
  return words;
}

int Run(const Options& options) {
  std::FILE* out = options.out.empty() ? stdout : std::fopen(options.out.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "behaviour_transcript: %s cannot be written\n", options.out.c_str());
    return 2;
  }
  static char outBuffer[1 << 20];
  std::setvbuf(out, outBuffer, _IOFBF, sizeof outBuffer);
  SpellerLibrary speller;
  std::string error;
  if (!speller.Load(options.speller, error)) {
    std::fprintf(stderr, "behaviour_transcript: %s: %s\n", options.speller.c_str(), error.c_str());
    return 2;
  }
  SpellerTranscript transcript(speller, out);
  transcript.Note("speller " + VersionLine(speller.Version));
  bool userLists = false;
  for (const ListKind kind : {ListKind::Whole, ListKind::Plain}) {
    const char* listKey = kind == ListKind::Whole ? "whole" : "plain";
    const std::vector<std::string> ranked =
        options.generated > 0 ? GeneratedList(options.generated) : ReadRankedWords(options.list, kind);
    if (ranked.empty()) {
      std::fprintf(stderr, "behaviour_transcript: %s has no words\n", options.list.c_str());
      return 2;
    }
    for (const LexiconSize& size : LexiconSizes(ranked.size())) {
      PeerLexicon lexicon = FirstWords(listKey, size, ranked);
      std::fprintf(stderr, "behaviour_transcript: %s\n", lexicon.label.c_str());
      if (!BuildPeerLexicon(lexicon, BenchmarkFolder(), options.compiler)) {
        std::fprintf(stderr, "behaviour_transcript: vorpel-lexc fails on %s\n", lexicon.key.c_str());
        return 2;
      }
      Shape(transcript, lexicon, ranked);
      if (!userLists) {
        userLists = true;
        UserListTranscript(transcript, lexicon, BenchmarkFolder());
      }
    }
    if (options.generated > 0) break;
  }
  if (!options.hyphenator.empty()) {
    const std::vector<std::string> plain =
        options.generated > 0 ? GeneratedList(options.generated) : ReadRankedWords(options.list, ListKind::Plain);
    const std::vector<std::string> whole =
        options.generated > 0 ? plain : ReadRankedWords(options.list, ListKind::Whole);
    if (!HyphenationTranscript(options.hyphenator, options.patterns, plain, whole, BenchmarkFolder(), out)) return 2;
  }
  std::fprintf(out, "end\n");
  return std::fclose(out) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool valued = i + 1 < argc;
    if (argument == "--speller" && valued) {
      options.speller = argv[++i];
    } else if (argument == "--hyphenator" && valued) {
      options.hyphenator = argv[++i];
    } else if (argument == "--out" && valued) {
      options.out = argv[++i];
    } else if (argument == "--list" && valued) {
      options.list = argv[++i];
    } else if (argument == "--generated" && valued) {
      options.generated = std::max<size_t>(1, std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--patterns" && valued) {
      options.patterns = argv[++i];
    } else if (argument == "--lexicon-compiler" && valued) {
      options.compiler = argv[++i];
    } else {
      options.speller.clear();
      break;
    }
  }
  if (options.speller.empty()) {
    std::fprintf(stderr,
                 "usage: %s --speller LIBRARY [--hyphenator LIBRARY] [--out FILE] [--list FILE | --generated N]\n"
                 "       [--patterns FILE] [--lexicon-compiler PROGRAM]\n",
                 argv[0]);
    return 2;
  }
  return Run(options);
}
