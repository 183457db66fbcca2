// Both host programs as a user runs them: --help and a wrong command line,
// texts and names they cannot read, the result codes they print, and the
// files and languages they name when a library refuses a lexicon.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

#if !defined(VORPEL_HOST) || !defined(VORSYL_HOST) || !defined(VORPEL_A) || !defined(VORSYL_A)
#error "VORPEL_HOST, VORSYL_HOST, VORPEL_A and VORSYL_A name the hosts and the Lule Sami libraries"
#endif

namespace {

// The exit code and the whole of what the program wrote to standard output and to standard error.
struct HostRun {
  int exitCode;
  std::string out, errors;
};

// folder holds what a program reads; runs holds what it wrote, kept apart so captured files never
// mix with the inputs.
class HostPrograms : public testing::Test {
 protected:
  // Runs the program through the shell with standard input from folder's text and its two outputs
  // sent to files in runs, which are then read back.
  HostRun Start(const std::string& program, const std::string& arguments) {
    const std::string command = program + " " + arguments + " <" + folder.Path("text").string() + " >" +
                                runs.Path("out").string() + " 2>" + runs.Path("errors").string();
    const int status = std::system(command.c_str());
    // A program that did not exit normally, for example one ended by a signal, gets -1, which no
    // expected code matches.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, runs.Read("out"), runs.Read("errors")};
  }
  // Compiles a source with one of the compilers into the folder.
  void Compile(const char* compiler, const std::string& source, const std::string& output) {
    // Each call overwrites the one source file, so a test compiles its sources one after another.
    folder.Write("source", source);
    const std::string command = std::string(compiler) + " " + In("source") + " " + In(output);
    // An ASSERT in a helper returns only from the helper, so the test carries on after a failed
    // compile.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string In(const std::string& name) const { return folder.Path(name).string(); }

  // A one-word default text; tests that need other input overwrite it.
  void SetUp() override { folder.Write("text", "guolli\n"); }

  TempFolder folder, runs;
};

// The two lexicons differ only in language, 0x143B against 0x043B, as the refusal messages below
// name them.
const std::string luleLexicon = "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\nguolli noun\n";
const std::string northernLexicon = "[lexicon]\nlanguage 0x043B\n[flags]\nnoun NI\n[words]\nguolli noun\n";

TEST_F(HostPrograms, HelpShowsTheUsageAndEndsWithZero) {
  for (const char* host : {VORPEL_HOST, VORSYL_HOST}) {
    SCOPED_TRACE(host);
    // Help after a library argument is still help, and ends with 0.
    for (const char* help : {"--help", "-h", "library --help"}) {
      const HostRun run = Start(host, help);
      EXPECT_EQ(run.exitCode, 0);
      // rfind from position 0 checks that the output starts with the usage line.
      EXPECT_EQ(run.out.rfind(std::string("usage: ") + host, 0), 0u) << run.out;
      EXPECT_EQ(run.errors, "");
    }
  }
}

// The first line of the errors names what is wrong; the usage follows.
TEST_F(HostPrograms, AWrongCommandLineIsNamedAndEndsWithTwo) {
  const struct {
    const char* host;
    const char* arguments;
    const char* problem;
  } cases[] = {
      {VORPEL_HOST, "library --foo", "unknown option --foo"},
      {VORPEL_HOST, "library --lexicon main.lex --anagram", "unknown option --anagram"},
      {VORPEL_HOST, "library --lexicon", "--lexicon needs a value"},
      {VORPEL_HOST, "library --lexicon main.lex --language 0x14zz", "--language takes a number, not \"0x14zz\""},
      {VORPEL_HOST, "library --lexicon main.lex --language 0x10000",
       "--language takes a 16-bit language identifier (0 to 0xFFFF), not \"0x10000\""},
      {VORPEL_HOST, "library --lexicon main.lex --language -1",
       "--language takes a 16-bit language identifier (0 to 0xFFFF), not \"-1\""},
      {VORPEL_HOST, "library -", "standard input is no library but a text; a text is verified with --lexicon MAIN-LEXICON"},
      {VORPEL_HOST, "library --user list.txt", "--user and --exclude need --lexicon"},
      {VORPEL_HOST, "", "no library given"},
      {VORSYL_HOST, "library patterns.pat --foo", "unknown option --foo"},
      {VORSYL_HOST, "library", "a library and a pattern file are needed"},
      {VORSYL_HOST, "library patterns.pat text extra", "too many arguments"},
  };
  // Only the first line of the errors is compared, so the usage after it may change freely.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.arguments);
    const HostRun run = Start(c.host, c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), std::string(c.host) + ": " + c.problem);
    EXPECT_NE(run.errors.find("\nusage: "), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

// A text where a library belongs is a text that lacks --lexicon; a library
// that is not there is still the loader's to refuse.
TEST_F(HostPrograms, VorpelHostTellsATextWithoutLexiconFromALibrary) {
  // A text file where the library belongs is a command-line mistake (2) with the hint to use
  // --lexicon.
  HostRun run = Start(VORPEL_HOST, std::string(VORPEL_A) + " " + In("text"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
            std::string(VORPEL_HOST) + ": " + In("text") +
                " is no library but a text; a text is verified with --lexicon MAIN-LEXICON");
  // A library that does not exist is a load failure (1), so no usage is printed.
  run = Start(VORPEL_HOST, In("missing.so"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors.find("usage:"), std::string::npos) << run.errors;
}

// Each text or name that a host cannot read or decode is named with the
// reason, and the run ends with 1 before the library sees it.
TEST_F(HostPrograms, ATextOrANameThatCannotBeReadIsNamedAndEndsWithOne) {
  // lule.dic sits beside lule.pat because the hyphenator's dictionary name is made from the
  // pattern file's.
  Compile(VORPEL_LEXC, luleLexicon, "lule.lex");
  Compile(VORPEL_LEXC, luleLexicon, "lule.dic");
  Compile(VORSYL_PATC, "[patterns]\n1gi\n", "lule.pat");
  std::filesystem::create_directory(folder.Path("folder"));
  // The length is given because of the zero bytes: a little-endian mark and then guolli and a
  // newline in two-byte units.
  const std::string utf16Marked("\xFF\xFEg\0u\0o\0l\0l\0i\0\n\0", 16);
  // The same word in big-endian units with no mark.
  const std::string utf16Bare("\0g\0u\0o\0l\0l\0i\0\n", 14);
  const std::string latin1 = "guolli\nb\xE1lggis\n";
  folder.Write("marked.txt", utf16Marked);
  folder.Write("bare.txt", utf16Bare);
  folder.Write("latin1.txt", latin1);
  // A name with a byte that is not UTF-8; the file is never made, since a host must refuse the
  // name before any open.
  const std::string badName = In("b\xE1lggis");
  const std::string speller = std::string(VORPEL_A) + " --lexicon " + In("lule.lex") + " ";
  const std::string hyphenator = std::string(VORSYL_A) + " " + In("lule.pat") + " ";
  const std::string latin1Fault =
      ": the text is not UTF-8: invalid UTF-8 at byte 10 (line 2); save it as UTF-8 (it may be in Latin-1 or another "
      "code page)";
  // The byte position is computed from the folder path's length, so the message does not depend on
  // where the temp folder lies.
  const std::string nameFault =
      ": the name is not UTF-8 (invalid UTF-8 at byte " + std::to_string(In("b").size() + 2) +
      "); the library takes names in UTF-16, which the host makes from UTF-8";
  const struct {
    const char* what;
    const char* host;
    std::string arguments;
    std::string input;   // standard input
    std::string errors;  // the whole of them
  } cases[] = {
      {"a folder", VORPEL_HOST, speller + In("folder"), "", In("folder") + ": is a directory; the text is a file"},
      {"a folder", VORSYL_HOST, hyphenator + In("folder"), "", In("folder") + ": is a directory; the text is a file"},
      {"a missing text", VORSYL_HOST, hyphenator + In("missing.txt"), "",
       In("missing.txt") + ": cannot be opened: No such file or directory"},
      {"UTF-16 with a mark", VORPEL_HOST, speller + In("marked.txt"), "",
       In("marked.txt") + ": the text is UTF-16 little-endian, with a byte-order mark; save it as UTF-8"},
      {"UTF-16 with a mark", VORSYL_HOST, hyphenator + In("marked.txt"), "",
       In("marked.txt") + ": the text is UTF-16 little-endian, with a byte-order mark; save it as UTF-8"},
      {"UTF-16 without a mark", VORPEL_HOST, speller + In("bare.txt"), "",
       In("bare.txt") + ": the text is UTF-16 big-endian, without a byte-order mark; save it as UTF-8"},
      {"UTF-16 on standard input", VORSYL_HOST, hyphenator, utf16Marked,
       "standard input: the text is UTF-16 little-endian, with a byte-order mark; save it as UTF-8"},
      {"UTF-16 on standard input", VORPEL_HOST, speller + "-", utf16Bare,
       "standard input: the text is UTF-16 big-endian, without a byte-order mark; save it as UTF-8"},
      {"Latin-1", VORPEL_HOST, speller + In("latin1.txt"), "", In("latin1.txt") + latin1Fault},
      {"Latin-1 on standard input", VORSYL_HOST, hyphenator, latin1, "standard input" + latin1Fault},
      {"a pattern file's name", VORSYL_HOST, std::string(VORSYL_A) + " " + badName, "guolli\n", badName + nameFault},
      {"a lexicon's name", VORPEL_HOST, std::string(VORPEL_A) + " --lexicon " + badName, "guolli\n",
       badName + nameFault},
      {"a user list's name", VORPEL_HOST, speller + "--user " + badName, "guolli\n", badName + nameFault},
  };
  // The cases that name a file get an empty standard input; the others get the text under test
  // there.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " to " + c.host);
    folder.Write("text", c.input);
    const HostRun run = Start(c.host, c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, c.errors + "\n");
  }
}

// The refusal names the lexicon's language, the library that opens it and
// its language, and what --language asked for.
TEST_F(HostPrograms, ALexiconOfAnotherLanguageIsRefusedWithTheLanguages) {
  // A lexicon for the other language, opened by the Lule Sami library.
  Compile(VORPEL_LEXC, northernLexicon, "northern.lex");
  const std::string refusal = In("northern.lex") +
                              ": cannot open: result 0x00960003 (ResultLanguageMismatch: wrong language: the lexicon "
                              "is for another language)\n  the lexicon is for 0x043B (Northern Sami); " +
                              VORPEL_A + ", which opens it, is for 0x143B (Lule Sami)";
  HostRun run = Start(VORPEL_HOST, std::string(VORPEL_A) + " --lexicon " + In("northern.lex"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, refusal + "\n");
  // With --language the same refusal adds what the command line asked for.
  run = Start(VORPEL_HOST, std::string(VORPEL_A) + " --lexicon " + In("northern.lex") + " --language 0x043B");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, refusal + ", and --language asks for 0x043B (Northern Sami)\n");
}

// The dictionary's name comes from the pattern file's: its first "pat"
// becomes "dic", also where that is inside a word.
TEST_F(HostPrograms, VorsylHostNamesTheDictionaryItLookedFor) {
  // No dictionary exists yet: the first "pat" in "northern-patterns.pat" is the one inside
  // "patterns", so the host names northern-dicterns.pat.
  Compile(VORSYL_PATC, "[patterns]\n1gi\n", "northern-patterns.pat");
  HostRun run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In("northern-patterns.pat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "HyphenatorOpenLex " + In("northern-patterns.pat") +
                            " failed: result 0x00920003 (ResultLexiconOpenFailed: the lexicon file cannot be opened "
                            "(is it there?))\n  the dictionary it looked for: " +
                            In("northern-dicterns.pat") + "\n");

  // A lexicon under the name the host looked for, so the second run opens.
  Compile(VORPEL_LEXC, luleLexicon, "northern-dicterns.pat");
  folder.Write("text", "guolli bálggis\n");
  run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In("northern-patterns.pat"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            std::string(VORSYL_A) + " with " + In("northern-patterns.pat") + " and its dictionary " +
                In("northern-dicterns.pat") + " (lexicon 1, language 0x143B)");
  // guolli is in the dictionary, so it is shown unbroken and marked as found there.
  EXPECT_NE(run.out.find("guolli                  guolli                      dictionary\n"), std::string::npos) << run.out;
  // bálggis is not in the dictionary; the pattern 1gi allows a break before "gi", giving bálg-gis.
  EXPECT_NE(run.out.find("bálg-gis                    patterns\n"), std::string::npos) << run.out;
}

// What a refused open names below the result: the library tries the
// pattern file only after the dictionary opened, so the host looks at the
// pattern file itself; a dictionary of another language with the languages.
TEST_F(HostPrograms, VorsylHostNamesTheFilesAndLanguagesOfARefusedOpen) {
  // none.pat has neither pattern file nor dictionary; northern.pat has a dictionary of the wrong
  // language.
  Compile(VORSYL_PATC, "[patterns]\n1gi\n", "northern.pat");
  Compile(VORPEL_LEXC, northernLexicon, "northern.dic");
  const struct {
    const char* patterns;
    std::string result, below;
  } cases[] = {
      {"none.pat", "0x00920003 (ResultLexiconOpenFailed: the lexicon file cannot be opened (is it there?))",
       "  the dictionary it looked for: " + In("none.dic") +
           "\n  the pattern file cannot be opened either: No such file or directory\n"},
      {"northern.pat", "0x00960003 (ResultLanguageMismatch: wrong language: the lexicon is for another language)",
       "  the dictionary it looked for: " + In("northern.dic") + "\n  the dictionary is for 0x043B (Northern Sami); " +
           VORSYL_A + ", which opens it, is for 0x143B (Lule Sami)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patterns);
    // The library fails on the dictionary in both cases, so the lines below the result carry the
    // difference.
    const HostRun run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In(c.patterns));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "HyphenatorOpenLex " + In(c.patterns) + " failed: result " + c.result + "\n" + c.below);
  }
}

// Here the dictionary opens but the pattern file is not a compiled one, so the result is a pattern
// file error and the host names the dictionary it did open.
TEST_F(HostPrograms, VorsylHostTellsARefusedPatternFileFromAMissingDictionary) {
  folder.Write("broken.pat", "no pattern file");
  Compile(VORPEL_LEXC, luleLexicon, "broken.dic");
  const HostRun run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In("broken.pat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "HyphenatorOpenLex " + In("broken.pat") +
                            " failed: result 0x00000003 (ResultPatternFileError: the pattern file cannot be opened "
                            "or is not one)\n  the dictionary, which it did open: " +
                            In("broken.dic") + "\n");
}

}  // namespace
