// A session with one small main lexicon compiled for the test, and
// SpellerCheck calls over it that keep what they returned.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"
#include "tests/exports/Session.h"
#include "tests/support/TempFolder.h"

// This sentinel is written into the output fields and suggestion entries before each check, so a
// test can see which ones the call wrote.
constexpr uint32_t untouched = 0xDDDD;

// out.buffer and out.entries point into this run's vectors; a move keeps that storage, but a copy
// would leave them pointing at the original's.
struct CheckRun {
  uint32_t result = 0;
  CheckOutput out{};
  std::vector<char16_t> buffer;
  std::vector<SuggestionEntry> entries;

  // The strings of the output buffer, up to its end mark.
  std::vector<std::u16string> Strings() const {
    std::vector<std::u16string> strings;
    // This reads zero-terminated strings laid back to back and stops at an empty string or at the
    // buffer's end, so "ab\0c\0\0" gives {"ab", "c"}.
    for (size_t at = 0; at < buffer.size() && buffer[at] != 0;) {
      std::u16string s(&buffer[at]);
      at += s.size() + 1;
      strings.push_back(s);
    }
    return strings;
  }
};

class LexiconSessionTest : public SessionTest {
 protected:
  // Compiles the words (with optional rule graph, limit and cost sections)
  // and opens them as the session's main lexicon.
  void OpenMain(const std::vector<FlaggedWord>& words, const Bytes& rules = {}, const Bytes& limits = {},
                const Bytes& costs = {}) {
    // A default section is replaced only when the caller passes non-empty bytes for it, so an
    // empty argument keeps the compiled default.
    std::vector<LexiconSection> sections = lexiconFiles::RequiredSections(FlaggedWordTrie(words));
    for (LexiconSection& section : sections) {
      if (section.tag == "SGRH" && !rules.empty()) section.content = rules;
      if (section.tag == "SPLM" && !limits.empty()) section.content = limits;
      if (section.tag == "SPNV" && !costs.empty()) section.content = costs;
    }
    // The header carries the speller's build language, so the lexicon matches the library under
    // test.
    const Bytes file = WriteLexiconFile(lexiconFiles::HeaderFor(static_cast<uint16_t>(SpellerBuildLanguage())), sections);
    folder.Write("main.lex", lexiconFiles::AsString(file));
    const std::u16string path = folder.Wide("main.lex");
    LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    // If this assertion fails it returns from the method, and mainLexicon stays 0.
    ASSERT_EQ(Speller().OpenLex(session, &in, &out), ResultOk);
    mainLexicon = out.lexicon;
  }

  void Options(uint32_t options) { ASSERT_EQ(Speller().SetOptions(session, 0, options), ResultOk); }

  CheckRun Check(const std::u16string& text, uint32_t command = 2, uint32_t state = 0, uint32_t start = 0,
                 uint32_t length = 0xFFFFFFFF, std::vector<int32_t> lexicons = {}, uint32_t bufferUnits = 64) {
    // When no lexicons are given, the check runs over the main lexicon alone.
    if (lexicons.empty()) lexicons = {mainLexicon};
    CheckRun run;
    run.buffer.assign(bufferUnits, u'#');
    run.entries.assign(8, SuggestionEntry{nullptr, untouched, untouched, 0});
    CheckInput in{text.c_str(), lexicons.data(), static_cast<uint32_t>(text.size()),
                  static_cast<uint32_t>(lexicons.size()), state, start,
                  length == 0xFFFFFFFF ? static_cast<uint32_t>(text.size()) - start : length};
    // The capacities passed in match the sizes of the vectors assigned above.
    run.out.buffer = run.buffer.data();
    run.out.entries = run.entries.data();
    run.out.entryCapacity = 8;
    run.out.bufferCapacity = bufferUnits;
    run.out.errorStart = untouched;
    run.out.errorLength = untouched;
    run.out.status = untouched;
    run.result = Speller().Check(session, command, &in, &run.out);
    return run;
  }

  TempFolder folder;
  int32_t mainLexicon = 0;
};
