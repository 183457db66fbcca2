// What both compiler binaries refuse to read or to write over, run as a
// build runs them: each refusal exits with 1 and its message, at once, and
// leaves the folder as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/compiler-files/SourceBounds.h"

#ifndef VORPEL_LEXC
#error "VORPEL_LEXC names the lexicon compiler binary"
#endif
#ifndef VORSYL_PATC
#error "VORSYL_PATC names the pattern compiler binary"
#endif

namespace {

namespace fs = std::filesystem;

struct Compiler {
  const char* name;
  const char* binary;
  const char* source;  // a good one
  SourceBounds bounds;
};

const Compiler compilers[] = {
    {"lexicon", VORPEL_LEXC, "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\nguolle noun\n",
     lexiconSourceBounds},
    {"patterns", VORSYL_PATC, "[patterns]\nk1k\n", patternSourceBounds},
};

void PrintTo(const Compiler& compiler, std::ostream* out) { *out << compiler.name; }

const std::string earlierOutput = "an earlier output";

struct RunResult {
  int exitCode;  // 137 when the run was killed for taking too long
  std::string errors;
};

class CompilerRefusals : public testing::TestWithParam<Compiler> {
 protected:
  // A refusal never needs more than a moment; a compiler that waits on a
  // FIFO or reads a device without end is killed.
  RunResult Run(const std::string& arguments, const std::string& limit = "") {
    const std::string command =
        "timeout -s KILL 10 " + limit + GetParam().binary + " " + arguments + " 2>" + errors.Path("errors").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.Read("errors")};
  }
  std::string In(const char* name) const { return folder.Path(name).string(); }
  std::string Source() const { return GetParam().source; }
  // The names in the folder with their bytes; a FIFO or a folder by its
  // name alone.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder.Root()))
      contents[entry.path().filename().string()] = entry.is_regular_file() ? folder.Read(entry.path().filename()) : "";
    return contents;
  }

  TempFolder folder, errors;
};

// A source refused, named by the path given and its reason; an earlier
// output stays as it was, and nothing else is left.
TEST_P(CompilerRefusals, SourceThatIsNoFileOrPastItsBounds) {
  const SourceBounds bounds = GetParam().bounds;
  struct Case {
    const char* what;
    std::function<std::string(const TempFolder&)> make;  // the source's path
    std::string message;                                 // after the path
  };
  const Case cases[] = {
      {"a directory",
       [](const TempFolder& f) {
         fs::create_directory(f.Path("folder"));
         return f.Path("folder").string();
       },
       ": is a directory; a source is a regular file"},
      {"a device without end", [](const TempFolder&) { return std::string("/dev/zero"); },
       ": is a device; a source is a regular file"},
      {"a FIFO without a writer",
       [](const TempFolder& f) {
         EXPECT_EQ(::mkfifo(f.Path("fifo").c_str(), 0600), 0);
         return f.Path("fifo").string();
       },
       ": is a FIFO; a source is a regular file"},
      {"a missing file", [](const TempFolder& f) { return f.Path("missing").string(); },
       ": cannot be read: No such file or directory"},
      // A hole: the size alone refuses it, before a byte is read.
      {"a file past the size bound",
       [&](const TempFolder& f) {
         f.Write("huge", "");
         fs::resize_file(f.Path("huge"), bounds.sourceBytes + 1);
         return f.Path("huge").string();
       },
       ": has more than " + std::to_string(bounds.sourceBytes) + " bytes, the most a source may have"},
      {"a first line past the line bound",
       [&](const TempFolder& f) {
         f.Write("long", "# " + std::string(bounds.lineBytes - 1, 'x') + "\n");
         return f.Path("long").string();
       },
       ":1: the line is longer than " + std::to_string(bounds.lineBytes) + " bytes"},
      // Lines are counted on through every step of the read.
      {"a long line after two megabytes of short ones",
       [&](const TempFolder& f) {
         std::string text;
         for (int i = 0; i < 40000; ++i) text += "# a comment line of some fifty bytes, and no more\r\n";
         f.Write("late", text + std::string(bounds.lineBytes + 1, '#'));
         return f.Path("late").string();
       },
       ":40001: the line is longer than " + std::to_string(bounds.lineBytes) + " bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder caseFolder;
    const std::string source = c.make(caseFolder);
    caseFolder.Write("out", earlierOutput);
    const size_t files = caseFolder.FileCount();
    const RunResult run = Run(source + " " + caseFolder.Path("out").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, source + c.message + "\n");
    EXPECT_EQ(caseFolder.Read("out"), earlierOutput);
    EXPECT_EQ(caseFolder.FileCount(), files);
  }
}

TEST_P(CompilerRefusals, ALineOfTheBoundIsTaken) {
  // The line's LF is not counted; a CR before it is.
  folder.Write("source", Source() + "#" + std::string(GetParam().bounds.lineBytes - 2, 'x') + "\r\n" + "#\n");
  const RunResult run = Run(In("source") + " " + In("out"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(folder.Exists("out"));
}

// The output is refused before anything is written: the source and the
// folder are left as they were.
TEST_P(CompilerRefusals, OutputThatIsTheSourceOrNoFile) {
  struct Case {
    const char* what;
    const char* source;
    const char* output;
    std::string message;  // after the output's path
  };
  const auto same = [&](const char* source) {
    return ": is the same file as the source " + In(source) + "; the output must be another file";
  };
  const Case cases[] = {
      {"the same path", "source", "source", same("source")},
      {"a hard link to the source", "source", "hard", same("source")},
      {"a symbolic link to the source", "source", "soft", same("source")},
      {"the target of the source's link", "soft", "source", same("soft")},
      {"a directory", "source", "folder", ": is a directory; the output is a regular file"},
      {"a FIFO", "source", "fifo", ": is a FIFO; the output is a regular file"},
  };
  folder.Write("source", Source());
  fs::create_hard_link(folder.Path("source"), folder.Path("hard"));
  fs::create_symlink("source", folder.Path("soft"));
  fs::create_directory(folder.Path("folder"));
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  const auto before = Contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult run = Run(In(c.source) + " " + In(c.output));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, In(c.output) + c.message + "\n");
    EXPECT_EQ(Contents(), before);
    EXPECT_TRUE(fs::is_symlink(folder.Path("soft")));
  }
}

// A name that cannot be followed is refused with the reason, before the
// source is compiled; the links stay as they were.
TEST_P(CompilerRefusals, OutputBehindALoopOfLinks) {
  folder.Write("source", Source());
  fs::create_symlink("second", folder.Path("first"));
  fs::create_symlink("first", folder.Path("second"));
  const RunResult run = Run(In("source") + " " + In("first"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, In("first") + ": cannot be written: Too many levels of symbolic links\n");
  EXPECT_EQ(fs::read_symlink(folder.Path("first")), "second");
  EXPECT_EQ(folder.FileCount(), 3u);
}

// A source that does not fit in the memory left fails the run; it is not
// cut short and compiled in part.
TEST_P(CompilerRefusals, SourceBeyondTheMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
  constexpr uint64_t limitBytes = 32 << 20, sourceBytes = 48 << 20;
  ASSERT_LT(sourceBytes, GetParam().bounds.sourceBytes);
  {
    // Mostly a hole, with a line end in every stretch the line bound allows.
    std::ofstream out(folder.Path("source"), std::ios::binary);
    out << Source();
    for (uint64_t at = GetParam().bounds.lineBytes / 2; at < sourceBytes; at += GetParam().bounds.lineBytes / 2)
      out.seekp(static_cast<std::streamoff>(at)).put('\n');
  }
  folder.Write("out", earlierOutput);
  const RunResult run = Run(In("source") + " " + In("out"), "prlimit --as=" + std::to_string(limitBytes) + " ");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, In("source") + ": cannot be read: out of memory\n");
  EXPECT_EQ(folder.Read("out"), earlierOutput);
  EXPECT_EQ(folder.FileCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothCompilers, CompilerRefusals, testing::ValuesIn(compilers),
                         [](const testing::TestParamInfo<Compiler>& info) { return std::string(info.param.name); });

}  // namespace
