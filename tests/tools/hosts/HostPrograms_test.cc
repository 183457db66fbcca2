// Both host programs as a user runs them: --help and a wrong command line,
// the result codes they print, and the dictionary file vorsyl-host names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

#if !defined(VORPEL_HOST) || !defined(VORSYL_HOST) || !defined(VORPEL_A) || !defined(VORSYL_A)
#error "VORPEL_HOST, VORSYL_HOST, VORPEL_A and VORSYL_A name the hosts and the Lule Sami libraries"
#endif

namespace {

struct HostRun {
  int exitCode;
  std::string out, errors;
};

class HostPrograms : public testing::Test {
 protected:
  HostRun Start(const std::string& program, const std::string& arguments) {
    const std::string command = program + " " + arguments + " <" + folder.Path("text").string() + " >" +
                                runs.Path("out").string() + " 2>" + runs.Path("errors").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, runs.Read("out"), runs.Read("errors")};
  }
  // Compiles a source with one of the compilers into the folder.
  void Compile(const char* compiler, const std::string& source, const std::string& output) {
    folder.Write("source", source);
    const std::string command = std::string(compiler) + " " + In("source") + " " + In(output);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string In(const std::string& name) const { return folder.Path(name).string(); }

  void SetUp() override { folder.Write("text", "guolli\n"); }

  TempFolder folder, runs;
};

const std::string luleLexicon = "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\nguolli noun\n";
const std::string northernLexicon = "[lexicon]\nlanguage 0x043B\n[flags]\nnoun NI\n[words]\nguolli noun\n";

TEST_F(HostPrograms, HelpShowsTheUsageAndEndsWithZero) {
  for (const char* host : {VORPEL_HOST, VORSYL_HOST}) {
    SCOPED_TRACE(host);
    for (const char* help : {"--help", "-h", "library --help"}) {
      const HostRun run = Start(host, help);
      EXPECT_EQ(run.exitCode, 0);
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
      {VORPEL_HOST, "library --user list.txt", "--user and --exclude need --lexicon"},
      {VORPEL_HOST, "", "no library given"},
      {VORSYL_HOST, "library patterns.pat --foo", "unknown option --foo"},
      {VORSYL_HOST, "library", "a library and a pattern file are needed"},
      {VORSYL_HOST, "library patterns.pat text extra", "too many arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.arguments);
    const HostRun run = Start(c.host, c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), std::string(c.host) + ": " + c.problem);
    EXPECT_NE(run.errors.find("\nusage: "), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(HostPrograms, ALexiconOfAnotherLanguageIsRefusedByName) {
  Compile(VORPEL_LEXC, northernLexicon, "northern.lex");
  const HostRun run = Start(VORPEL_HOST, std::string(VORPEL_A) + " --lexicon " + In("northern.lex"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, In("northern.lex") +
                            ": cannot open: result 0x00960003 (ResultLanguageMismatch: wrong language: the lexicon "
                            "is for another language)\n");
}

// The dictionary's name comes from the pattern file's: its first "pat"
// becomes "dic", also where that is inside a word.
TEST_F(HostPrograms, VorsylHostNamesTheDictionaryItLookedFor) {
  Compile(VORSYL_PATC, "[patterns]\n1gi\n", "northern-patterns.pat");
  HostRun run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In("northern-patterns.pat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "HyphenatorOpenLex " + In("northern-patterns.pat") +
                            " failed: result 0x00920003 (ResultLexiconOpenFailed: the lexicon file cannot be opened "
                            "(is it there?))\n  the dictionary it looked for: " +
                            In("northern-dicterns.pat") + "\n");

  Compile(VORPEL_LEXC, luleLexicon, "northern-dicterns.pat");
  folder.Write("text", "guolli bálggis\n");
  run = Start(VORSYL_HOST, std::string(VORSYL_A) + " " + In("northern-patterns.pat"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            std::string(VORSYL_A) + " with " + In("northern-patterns.pat") + " and its dictionary " +
                In("northern-dicterns.pat") + " (lexicon 1, language 0x143B)");
  EXPECT_NE(run.out.find("guolli                  guolli                      dictionary\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("bálg-gis                    patterns\n"), std::string::npos) << run.out;
}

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
