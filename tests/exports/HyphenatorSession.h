// An instance of the hyphenator under test with files of its own: pattern
// files compiled from sources, dictionaries (main lexicons) built by the
// lexicon writers, and the calls a host makes, with their outputs kept.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "include/ProofingInterface.h"
#include "tests/support/HyphenationFiles.h"
#include "tests/exports/LibraryUnderTest.h"
#include "tests/support/TempFolder.h"

inline int32_t NewHyphenatorInstance() {
  const InitParams params{0x03000000};
  int32_t id = 0;
  EXPECT_EQ(Hyphenator().Init(&id, &params), ResultOk);
  return id;
}

// The language the library under test was built for (from its file name).
inline uint16_t HyphenatorBuildLanguage() {
  return HyphenatorPath().find("vorsyl-b") != std::string::npos ? 0x043B : 0x143B;
}

class HyphenatorSession : public testing::Test {
 protected:
  void SetUp() override { instance = NewHyphenatorInstance(); }
  void TearDown() override { EXPECT_EQ(Hyphenator().Terminate(instance, 1), ResultOk); }

  std::u16string PutPatterns(const std::filesystem::path& name, const std::string& source) {
    return PutPatternFile(folder, name, source);
  }
  std::u16string PutDictionary(const std::filesystem::path& name, const std::vector<FlaggedWord>& words,
                               uint16_t language = HyphenatorBuildLanguage()) {
    return PutDictionaryFile(folder, name, words, language);
  }
  // A pattern file and its dictionary beside it: name-pat.bin and
  // name-dic.bin. The pattern file's path.
  std::u16string PutLexicon(const std::string& source, const std::vector<FlaggedWord>& words,
                            const std::string& name = "hyph") {
    return PutHyphenationLexicon(folder, name, source, words, HyphenatorBuildLanguage());
  }

  struct Opened {
    uint32_t result;
    LexiconOpenOut out;
    std::u16string notice;
  };
  // Opens on the session's instance; a successful open's id is the one
  // Check uses from then on.
  Opened Open(const std::u16string& path, uint32_t language = 0xFFFF) {
    Opened opened{0, {}, {}};
    std::vector<char16_t> notice(80, u'#');
    opened.out = LexiconOpenOut{notice.data(), 0x7777, 80, 0x5555, 0x5555, 0x55555555};
    const LexiconOpenIn in{path.c_str(), 0, 4, language};
    opened.result = Hyphenator().OpenLex(instance, &in, &opened.out);
    if (opened.result == ResultOk) lexicon = opened.out.lexicon;
    opened.notice = notice.data();
    return opened;
  }
  int32_t OpenOrFail(const std::u16string& path) {
    const Opened opened = Open(path);
    EXPECT_EQ(opened.result, ResultOk);
    return opened.out.lexicon;
  }

  static constexpr uint32_t untouchedCode = 0x77777777;
  static constexpr char16_t untouchedUnit = u'#';
  static constexpr uint32_t untouchedCase = 0x99;
  struct Breaks {
    uint32_t result;
    std::vector<uint32_t> codes;   // count entries, and one past them
    std::u16string changes;        // the same
    uint32_t caseClass;
  };
  Breaks Check(const std::u16string& word, uint32_t count = 512) { return CheckWith(lexicon, word, count); }
  Breaks CheckWith(int32_t id, const std::u16string& word, uint32_t count = 512) {
    Breaks breaks{0, std::vector<uint32_t>(count + 1, untouchedCode), std::u16string(count + 1, untouchedUnit),
                  untouchedCase};
    const int32_t lexicons[] = {id};
    const HyphenInput input{word.c_str(), lexicons, 1};
    HyphenOutput output{breaks.codes.data(), breaks.changes.data(), count, untouchedCase};
    breaks.result = Hyphenator().Check(instance, &input, &output);
    breaks.caseClass = output.caseClass;
    return breaks;
  }
  // The word with '-' where a hyphen may be added at a break and '|' after
  // a hyphen where the line may break; "?" for any other code.
  static std::u16string Marked(const std::u16string& word, const Breaks& breaks) {
    std::u16string marked;
    for (size_t j = 0; j < word.size(); ++j) {
      marked += word[j];
      const uint32_t code = breaks.codes[j];
      if (code == 1) marked += u'-';
      else if (code == 4) marked += u'|';
      else if (code != 0) marked += u'?';
    }
    return marked;
  }
  std::u16string Hyphenated(const std::u16string& word) {
    const Breaks breaks = Check(word);
    EXPECT_EQ(breaks.result, ResultOk);
    return Marked(word, breaks);
  }

  TempFolder folder;
  int32_t instance = 0;
  int32_t lexicon = 0;
};

