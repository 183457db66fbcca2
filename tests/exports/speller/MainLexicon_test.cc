// SpellerOpenLex for main lexicons (type 4) and SpellerCloseLex, through
// the library under test: the handle after the built-in lists, the
// read-only flag and the language, the language rules of its build, the
// codes of malformed files, and handles after failures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/lexicon-writer/LexiconFiles.h"
#include "tests/exports/Session.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace lexiconFiles;


// The byte pattern OpenMain writes over the out record, so fields the call left alone compare
// equal to it.
constexpr uint32_t untouchedOpen = 0xCCCCCCCC;

// The build's language, cut to its low 16 bits.
uint16_t BuildLanguage() { return static_cast<uint16_t>(SpellerBuildLanguage()); }
// Whichever of 0x043B and 0x143B the build does not use, for files and requests of the wrong
// language.
uint16_t OtherSami() { return BuildLanguage() == 0x043B ? 0x143B : 0x043B; }

class MainLexiconExportTest : public SessionTest {
 protected:
  std::u16string Put(const Bytes& bytes, const std::string& name) {
    folder.Write(name, AsString(bytes));
    return folder.Wide(name);
  }

  struct Open {
    uint32_t result;
    LexiconOpenOut out;
  };

  // Opens path as a main lexicon asking for language expected. It first fills the out record with
  // 0xCC bytes and points its notice at the fixture's 80-character buffer.
  Open OpenMain(const std::u16string& path, uint32_t expected) {
    LexiconOpenIn in{};
    in.path = path.c_str();
    in.lexiconType = LexiconTypeMain;
    in.language = expected;
    Open open{};
    std::memset(&open.out, 0xCC, sizeof open.out);
    open.out.noticeBuffer = notice;
    open.out.noticeCapacity = sizeof notice / sizeof notice[0];
    open.result = Speller().OpenLex(session, &in, &open.out);
    return open;
  }

  TempFolder folder;
  // Shared by every OpenMain call of a test, so each open overwrites the notice of the one before.
  char16_t notice[80] = {};
};

TEST_F(MainLexiconExportTest, OpensAMainLexiconAfterTheBuiltinLists) {
  const std::u16string path = Put(ValidFile(BuildLanguage()), "main.lex");
  const Open open = OpenMain(path, 0xFFFF);
  ASSERT_EQ(open.result, ResultOk);
  // Handles 1 to 3 belong to the built-in lists, so the first main lexicon gets 4.
  EXPECT_EQ(open.out.lexicon, 4);
  EXPECT_EQ(open.out.readOnly, 1u);
  EXPECT_EQ(open.out.reserved, 0u);
  // Only the low 16 bits of language are written. Over the fill 0xCCCCCCCC the field reads
  // 0xCCCC0000 joined with the build's language.
  EXPECT_EQ(open.out.language, (untouchedOpen & 0xFFFF0000u) | BuildLanguage());
  EXPECT_EQ(std::u16string(notice), u"Copyright (c) 2026 The Vorpel Sami proofing developers");
  // The file is not kept open: it can be removed at once.
  EXPECT_TRUE(std::filesystem::remove(folder.Path("main.lex")));

  EXPECT_EQ(Speller().CloseLex(session, 4, 0), ResultOk);
  // After the close, 4 names no lexicon.
  EXPECT_EQ(Speller().CloseLex(session, 4, 0), ResultBadLexiconId);
}

TEST_F(MainLexiconExportTest, HandlesAreReusedAfterClosing) {
  const std::u16string path = Put(ValidFile(BuildLanguage()), "main.lex");
  EXPECT_EQ(OpenMain(path, BuildLanguage()).out.lexicon, 4);
  // While 4 is open the next lexicon takes 5; closing 4 frees it for the third open.
  EXPECT_EQ(OpenMain(path, BuildLanguage()).out.lexicon, 5);
  EXPECT_EQ(Speller().CloseLex(session, 4, 0), ResultOk);
  EXPECT_EQ(OpenMain(path, BuildLanguage()).out.lexicon, 4);
  // Terminate (in TearDown) closes the open main lexicons without an error.
}

TEST_F(MainLexiconExportTest, TheLanguageRulesOfTheBuild) {
  const std::u16string path = Put(ValidFile(BuildLanguage()), "main.lex");
  const bool lule = BuildLanguage() == 0x143B;
  struct Rule {
    uint32_t expected;
    bool accepted;
  };
  // Accepted are 0xFFFF, the build's value, and that value with other bits in the high half, which
  // is not compared. 0x103B is accepted only when the build uses 0x143B. OtherSami's value, 0 and
  // 0x0409 are refused.
  for (const Rule rule : {Rule{0xFFFF, true}, Rule{BuildLanguage(), true}, Rule{0x5A5A0000u | BuildLanguage(), true},
                          Rule{0x103B, lule}, Rule{OtherSami(), false}, Rule{0, false}, Rule{0x0409, false}}) {
    const Open open = OpenMain(path, rule.expected);
    if (rule.accepted) {
      EXPECT_EQ(open.result, ResultOk) << std::hex << rule.expected;
      EXPECT_EQ(open.out.lexicon, 4) << std::hex << rule.expected;
      EXPECT_EQ(open.out.readOnly, 1u);
      EXPECT_EQ(Speller().CloseLex(session, 4, 0), ResultOk);
    } else {
      EXPECT_EQ(open.result, ResultLanguageMismatch) << std::hex << rule.expected;
      EXPECT_EQ(open.out.lexicon, -1);
      // On a refused request the file's language is already in the low half of language, while
      // readOnly keeps its fill.
      EXPECT_EQ(open.out.language & 0xFFFF, BuildLanguage()) << "written before the test";
      EXPECT_EQ(open.out.readOnly, untouchedOpen);
    }
  }
  // Nothing refused took a handle.
  EXPECT_EQ(OpenMain(path, 0xFFFF).out.lexicon, 4);
}

TEST_F(MainLexiconExportTest, MalformedFilesAreRefusedWithTheirCodes) {
  const Bytes valid = ValidFile(BuildLanguage());
  // patched copies the valid file with one byte changed. withSection rebuilds it with the content
  // of the section of that tag replaced.
  auto patched = [&](size_t at, uint8_t value) {
    Bytes bytes = valid;
    bytes.at(at) = value;
    return bytes;
  };
  auto withSection = [&](const std::string& tag, Bytes content) {
    std::vector<LexiconSection> sections = RequiredSections();
    for (LexiconSection& section : sections)
      if (section.tag == tag) section.content = content;
    return WriteLexiconFile(HeaderFor(BuildLanguage()), sections);
  };
  Bytes noNodes = MinimalWordTrie();
  noNodes[5] = 0;
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t expected;
  };
  // A file cut to ten bytes is a read error, sections of the wrong size give BadSectionSize, and
  // the other damage gives BadLexiconFile.
  const std::vector<Case> cases = {
      {"ten bytes", Bytes(valid.begin(), valid.begin() + 10), ResultLexiconReadError},
      {"wrong magic", patched(0, 0x21), ResultBadLexiconFile},
      {"wrong version", patched(8, 24), ResultBadLexiconFile},
      {"the other build's language", ValidFile(OtherSami()), ResultLanguageMismatch},
      {"wrong banner", patched(60, '!'), ResultBadLexiconFile},
      {"directory beyond the file", patched(120, 0x7F), ResultBadLexiconFile},
      {"no ENDS", Bytes(valid.begin(), valid.end() - 8), ResultBadLexiconFile},
      {"missing SPLM", WriteLexiconFile(HeaderFor(BuildLanguage()), {RequiredSections()[0], RequiredSections()[1],
                                                                     RequiredSections()[2]}),
       ResultBadLexiconFile},
      {"SPNV of size 28", withSection("SPNV", Bytes(28, 1)), ResultBadSectionSize},
      {"SPNV version 2", withSection("SPNV", CostSection({1}, 2)), ResultBadLexiconFile},
      {"SPLM of size 12", withSection("SPLM", Bytes(12, 1)), ResultBadSectionSize},
      {"WRDT version 1", withSection("WRDT", Bytes{'1', 0, 0, 0, 0, 1, 0, 0}), ResultBadLexiconFile},
      {"WRDT without nodes", withSection("WRDT", noNodes), ResultBadLexiconFile},
      {"SGRH version 2", withSection("SGRH", Bytes(16, 2)), ResultBadLexiconFile},
  };
  for (const Case& c : cases) {
    const Open open = OpenMain(Put(c.bytes, "bad.lex"), 0xFFFF);
    EXPECT_EQ(open.result, c.expected) << c.name;
    EXPECT_EQ(open.out.lexicon, -1) << c.name;
    // Unlike the refused requests above, a file in the other language leaves language untouched.
    // The file's own language is checked before the field is written, and the request after.
    EXPECT_EQ(open.out.language, untouchedOpen) << c.name;
    EXPECT_EQ(open.out.readOnly, untouchedOpen) << c.name;
  }
  const Open missing = OpenMain(folder.Wide("absent.lex"), 0xFFFF);
  // A file that does not exist fails to open rather than being reported as malformed.
  EXPECT_EQ(missing.result, ResultLexiconOpenFailed);
  EXPECT_EQ(missing.out.lexicon, -1);
  // After all of them the first lexicon still gets the first free handle.
  EXPECT_EQ(OpenMain(Put(valid, "main.lex"), 0xFFFF).out.lexicon, 4);
}

TEST_F(MainLexiconExportTest, EachSessionHasItsOwnHandles) {
  const std::u16string path = Put(ValidFile(BuildLanguage()), "main.lex");
  const int32_t other = OpenSession();
  EXPECT_EQ(OpenMain(path, 0xFFFF).out.lexicon, 4);
  // The out record is zeroed, so its notice buffer is null with capacity 0, which OpenLex accepts.
  LexiconOpenIn in{path.c_str(), 0, LexiconTypeMain, 0xFFFF};
  LexiconOpenOut out{};
  EXPECT_EQ(Speller().OpenLex(other, &in, &out), ResultOk);
  // The other session gets 4 as well, since each session numbers its own lexicons.
  EXPECT_EQ(out.lexicon, 4);
  EXPECT_EQ(Speller().Terminate(other, 0), ResultOk);
  // Terminating the other session left this session's lexicon 4 open, so it still closes with
  // ResultOk.
  EXPECT_EQ(Speller().CloseLex(session, 4, 0), ResultOk);
}

}  // namespace
