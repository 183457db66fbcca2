// What both compiler binaries tell of a run, as a build runs them: every
// fault of a bad source on stderr up to the bound, a source in another form
// named at once, warnings that still write the file, and the line that
// ends a good run on stdout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/compiler-files/SourceBounds.h"
#include "tools/lexicon-writer/SourceFaults.h"

namespace {

struct ReportedCompiler {
  const char* name;
  const char* binary;
  const char* good;                   // a good source
  const char* goodSummary;            // what the last line says of its output
  const char* header;                 // a source's start, after which every ...
  std::string (*entry)(int i);        // ... such line is a distinct good entry (i below 17,576)
  const char* badLine;                // ... and every such line one fault
  const char* warned;                 // a good source that is warned of
  std::vector<std::string> warnings;  // after "SOURCE"
  SourceBounds bounds;
};

std::string Letters(int i) {
  return {static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i / 676)};
}

const ReportedCompiler reportedCompilers[] = {
    {"lexicon",
     VORPEL_LEXC,
     "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\nguolle noun\n",
     "1 word, 8 nodes, 242 bytes",
     "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\n",
     [](int i) { return "guo" + Letters(i) + " noun\n"; },
     "guolle verb\n",
     "[lexicon]\nlanguage 0x0409\n",
     {":2: warning: no library opens language 0x0409; the Lule Sami builds open 0x143B, the Northern Sami builds "
      "0x043B",
      ": warning: the source has no words"},
     lexiconSourceBounds},
    {"patterns",
     VORSYL_PATC,
     "[patterns]\nk1k\n",
     "1 pattern, 2 nodes, 1 op, 2,386 bytes",
     "[patterns]\n",
     [](int i) { return "k1" + Letters(i) + "\n"; },
     "a12b\n",
     "[file]\nname nothing yet\n",
     {": warning: the source has no patterns"},
     patternSourceBounds},
};

void PrintTo(const ReportedCompiler& compiler, std::ostream* out) { *out << compiler.name; }

struct ReportRun {
  int exitCode;
  std::string out, errors;
};

class CompilerReport : public testing::TestWithParam<ReportedCompiler> {
 protected:
  ReportRun Run(const std::string& source) {
    folder.Write("source", source);
    const std::string command = std::string(GetParam().binary) + " " + In("source") + " " + In("output") + " >" +
                                In("stdout") + " 2>" + In("stderr");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("stdout"), folder.Read("stderr")};
  }
  std::string In(const char* name) const { return folder.Path(name).string(); }

  TempFolder folder;
};

TEST_P(CompilerReport, AGoodRunEndsWithWhatTheFileHolds) {
  const ReportRun run = Run(GetParam().good);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.out, In("output") + ": " + GetParam().goodSummary + "\n");
  // The bytes it names are the file's.
  std::string stated = run.out.substr(run.out.rfind(", ") + 2);
  stated.erase(std::remove(stated.begin(), stated.end(), ','), stated.end());
  EXPECT_EQ(stated, std::to_string(std::filesystem::file_size(folder.Path("output"))) + " bytes\n");
}

TEST_P(CompilerReport, CountsAreMarkedInThousands) {
  std::string source = GetParam().header;
  for (int i = 0; i < 1234; ++i) source += GetParam().entry(i);
  const ReportRun run = Run(source);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.out.starts_with(In("output") + ": 1,234 ")) << run.out;
}

TEST_P(CompilerReport, WarningsGoToStderrAndTheFileIsWritten) {
  const ReportRun run = Run(GetParam().warned);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::string expected;
  for (const std::string& warning : GetParam().warnings) expected += In("source") + warning + "\n";
  EXPECT_EQ(run.errors, expected);
  ASSERT_TRUE(folder.Exists("output"));
  EXPECT_EQ(run.out.substr(0, In("output").size() + 1), In("output") + ":");
}

// Three bad lines far apart, among good ones: one run names all three,
// and writes nothing.
TEST_P(CompilerReport, EveryBadLineOfARunIsNamedAndNothingWritten) {
  std::string source = GetParam().header;
  const auto headerLines = static_cast<size_t>(std::count(source.begin(), source.end(), '\n'));
  for (int i = 1; i <= 300; ++i) source += i % 100 == 0 ? GetParam().badLine : GetParam().entry(i);
  const ReportRun run = Run(source);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 3) << run.errors;
  for (const size_t line : {headerLines + 100, headerLines + 200, headerLines + 300})
    EXPECT_NE(run.errors.find(In("source") + ":" + std::to_string(line) + ": "), std::string::npos) << line << "\n"
                                                                                                    << run.errors;
  EXPECT_FALSE(folder.Exists("output"));
}

TEST_P(CompilerReport, FaultsPastTheBoundAreCounted) {
  std::string source = GetParam().header;
  for (size_t i = 0; i < maxShownFaults + 23; ++i) source += GetParam().badLine;
  const ReportRun run = Run(source);
  EXPECT_EQ(run.exitCode, 1);
  const size_t lines = static_cast<size_t>(std::count(run.errors.begin(), run.errors.end(), '\n'));
  EXPECT_EQ(lines, maxShownFaults + 1);
  EXPECT_EQ(run.errors.substr(run.errors.rfind('\n', run.errors.size() - 2) + 1),
            In("source") + ": 23 more errors not shown\n");
  EXPECT_FALSE(folder.Exists("output"));
}

// UTF-16 and CR line ends, each one message and no more; a CR file past
// the line bound too, which is a single line to the reader.
TEST_P(CompilerReport, ASourceInAnotherFormIsNamedAtOnce) {
  const std::string good = GetParam().good;
  std::string little = "\xFF\xFE", big;
  for (char c : good) {
    little += {c, '\0'};
    big += {'\0', c};
  }
  std::string cr = good, longCr = good;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  while (longCr.size() <= GetParam().bounds.lineBytes) longCr += "# a comment of CR lines\n";
  std::replace(longCr.begin(), longCr.end(), '\n', '\r');
  struct Case {
    const char* what;
    std::string source, message;
  };
  const Case cases[] = {
      {"UTF-16 LE", little, "the source is UTF-16 little-endian; save it as UTF-8"},
      {"UTF-16 BE without a mark", big, "the source is UTF-16 big-endian; save it as UTF-8"},
      {"CR line ends", cr, "lines end with CR alone; use LF or CR LF"},
      {"CR line ends past the line bound", longCr, "lines end with CR alone; use LF or CR LF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportRun run = Run(c.source);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, In("source") + ": " + c.message + "\n");
    EXPECT_FALSE(folder.Exists("output"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothCompilers, CompilerReport, testing::ValuesIn(reportedCompilers),
                         [](const testing::TestParamInfo<ReportedCompiler>& info) { return std::string(info.param.name); });

}  // namespace
