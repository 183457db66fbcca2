// The compilers' shared run in-process, where the platform's failure hook
// can cut its reads and writes: a run that fails leaves an earlier output
// byte for byte and no file of its own; one that succeeds puts the whole
// output in place, through a link to it too.
#include "tools/compiler-files/CompilerRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "platform/FileCalls.h"
#include "platform/Platform.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tests/platform/FileFailures.h"

namespace {

namespace fs = std::filesystem;

// A small lexicon source (one flag, two words) that every test compiles; its text is also the tail
// of the long source, so that case yields the same words after megabytes of comments.
const std::string runSource = "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n[words]\nguolle noun\nguolli noun\n";
// Not a compiled lexicon, so a failed run that wrote anything of its own over it, or replaced it,
// fails the byte-for-byte comparison.
const std::string earlierRunOutput = "an earlier output";

class CompilerRunFiles : public testing::Test {
 protected:
  // An armed failure that a test did not use up would otherwise hit a call in the next test.
  void TearDown() override { platform::failures::Clear(); }

  // Both paths are inside the temp folder; only the error stream is kept, in errors, and standard
  // output is dropped.
  int Run(const std::string& sourceName, const std::string& outputName) {
    std::ostringstream out, errorStream;
    const int code =
        RunCompiler(command, {folder.Path(sourceName).string(), folder.Path(outputName).string()}, out, errorStream);
    errors = errorStream.str();
    return code;
  }
  // The expected bytes of a successful run, compiled directly and turned into a string so they
  // compare with a file's contents.
  std::string Compiled(const std::string& text) const {
    const Bytes bytes = CompileLexiconSource(text, "any", {});
    return {bytes.begin(), bytes.end()};
  }

  // The command's compile step hands the text and name to CompileLexicon and ignores the list it
  // is given; the success tests expect its file to equal what Compiled gives for the same text.
  const CompilerCommand command{"test-compiler", "usage\n", {}, lexiconSourceBounds,
                                [](std::string_view text, const std::string& name, const std::vector<std::string>&) {
                                  return CompileLexicon(text, name, {});
                                }};
  TempFolder folder;
  std::string errors;
};

TEST_F(CompilerRunFiles, AFailedOpenReadWriteOrReplaceLeavesTheFolderAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* name;     // the file named in the message
    std::string message;  // after its path
  };
  // The first two cases hit the source and the rest hit the output. A write cut after 0 bytes
  // stands for a full disk, and the replace fails only after the whole output was written
  // elsewhere, so each stage of a run is covered.
  const Case cases[] = {
      {"an open that fails", [] { platform::failures::FailNextOpen(); }, "source", ": cannot be opened"},
      {"a read cut after 10 bytes", [] { platform::failures::FailReadAfter(10); }, "source",
       ": cannot be read: reading failed after 10 bytes"},
      {"a write cut after 10 bytes", [] { platform::failures::FailWriteAfter(10); }, "out", ": cannot be written"},
      {"a write on a full disk", [] { platform::failures::FailWriteAfter(0); }, "out", ": cannot be written"},
      {"a replace that fails", [] { platform::failures::FailNextReplace(); }, "out", ": cannot be replaced"},
  };
  folder.Write("source", runSource);
  for (const Case& c : cases) {
    // Each failure runs twice: once where no output exists yet and once over an earlier one, which
    // must survive untouched.
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (earlier ? ", over an earlier output" : ", without an earlier output"));
      std::error_code ignored;
      // Clears the previous pass's output; the error code is ignored because on the first pass
      // there is none to remove.
      fs::remove(folder.Path("out"), ignored);
      if (earlier) folder.Write("out", earlierRunOutput);
      // Armed just before the run so the failure falls on that run's call, not on the folder's
      // setup.
      c.fail();
      EXPECT_EQ(Run("source", "out"), 1);
      // Disarmed before the folder is read back.
      platform::failures::Clear();
      EXPECT_EQ(errors, folder.Path(c.name).string() + c.message + "\n");
      // The output exists after a failure only if it existed before.
      EXPECT_EQ(folder.Exists("out"), earlier);
      if (earlier) {
        EXPECT_EQ(folder.Read("out"), earlierRunOutput);
      }
      // Source plus, if there was one, the earlier output; any file the run made for itself and
      // left behind raises the count.
      EXPECT_EQ(folder.FileCount(), earlier ? 2u : 1u);
    }
  }
}

// The system's calls, but for a create or a write that fails with the
// reason set; the failure layer tells none.
int failingError = 0;
// Stands in for the create: it sets errno to the case's reason and reports failure by returning
// null.
platform::File* CreateFailing(const char*, std::string&) {
  errno = failingError;
  return nullptr;
}
// Stands in for the write in the same way, returning false.
bool WriteFailing(platform::File*, const void*, size_t) {
  errno = failingError;
  return false;
}

TEST_F(CompilerRunFiles, AFailedOutputIsNamedWithTheSystemsReason) {
  struct Case {
    const char* what;
    bool create;  // the create fails, else the write
    int error;
    std::string message;  // after the output's path
  };
  // A failed create adds that no new file can be made in the folder before the system's reason; a
  // failed write gives the reason alone, so the message shows which step failed.
  const Case cases[] = {
      {"no inode for the new file", true, ENOSPC,
       ": cannot be written: no new file can be made in its folder: No space left on device"},
      {"a folder without write permission", true, EACCES,
       ": cannot be written: no new file can be made in its folder: Permission denied"},
      {"no space for the bytes", false, ENOSPC, ": cannot be written: No space left on device"},
      {"the user's quota used up", false, EDQUOT, ": cannot be written: Disk quota exceeded"},
  };
  folder.Write("source", runSource);
  folder.Write("out", earlierRunOutput);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy of the system table with one entry swapped, so every other call still works on the
    // real folder.
    platform::FileCalls calls = platform::systemFileCalls;
    if (c.create) calls.createBesideNarrow = CreateFailing;
    else calls.write = WriteFailing;
    failingError = c.error;
    // The table is in use only around the run, so the folder checks after it use the usual calls.
    platform::UseFileCalls(&calls);
    const int code = Run("source", "out");
    platform::UseFileCalls(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors, folder.Path("out").string() + c.message + "\n");
    // Every case leaves the earlier output as it was, and no file besides source and out remains.
    EXPECT_EQ(folder.Read("out"), earlierRunOutput);
    EXPECT_EQ(folder.FileCount(), 2u);
  }
}

TEST_F(CompilerRunFiles, ASourceOfManyReadStepsReplacesTheOutputWhole) {
  // Megabytes of comments before the words: the text is joined from many
  // reads.
  std::string text;
  // Each line is 35 bytes plus its number's digits, so the 60000 lines come to 2,388,890 bytes,
  // enough to need many reads.
  for (int i = 0; i < 60000; ++i) text += "# comment line " + std::to_string(i) + " of the long header\n";
  text += runSource;
  folder.Write("source", text);
  folder.Write("out", earlierRunOutput);
  ASSERT_EQ(Run("source", "out"), 0) << errors;
  // The output must be the compile of the whole joined text, not of its last read alone.
  EXPECT_EQ(folder.Read("out"), Compiled(text));
  EXPECT_EQ(folder.FileCount(), 2u);
}

TEST_F(CompilerRunFiles, AnOutputThatIsALinkStaysALinkAndItsTargetGetsTheBytes) {
  folder.Write("source", runSource);
  folder.Write("target", earlierRunOutput);
  // The link's target is relative, so it resolves to target inside the same folder.
  fs::create_symlink("target", folder.Path("link"));
  ASSERT_EQ(Run("source", "link"), 0) << errors;
  // A replace that renamed over the link would leave a regular file here.
  EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
  EXPECT_EQ(folder.Read("target"), Compiled(runSource));
  // Source, target and link, with no temporary file left behind.
  EXPECT_EQ(folder.FileCount(), 3u);
}

}  // namespace
