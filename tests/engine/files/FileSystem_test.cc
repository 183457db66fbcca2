// The engine's file calls by UTF-16 path, on both routes: the wide one and
// the 8-bit one through WideToAnsi, chosen by wideFileApi. On Linux both end
// in the same UTF-8 name, so every behaviour must be the same on both.
#include "engine/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/files/WideFileApi.h"
#include "tests/engine/files/FileTest.h"
#include "tests/platform/FileFailures.h"

namespace {

namespace fs = std::filesystem;

// Gives the permission bits, or 0xFFFFFFFF when stat fails, which no masked mode can equal.
uint32_t ModeOf(const fs::path& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0xFFFFFFFF;
}

// Reads until ReadByte reports the end or a failure with a negative value.
std::string ReadAll(FileStream& stream) {
  std::string bytes;
  for (int byte; (byte = stream.ReadByte()) >= 0;) bytes += static_cast<char>(byte);
  return bytes;
}

// Stops at the first byte the stream refuses.
bool WriteAll(FileStream& stream, const std::string& bytes) {
  for (const char byte : bytes)
    if (!stream.WriteByte(static_cast<uint8_t>(byte))) return false;
  return true;
}

// Restores the process's umask after a test that sets its own.
class UmaskScope {
 public:
  // umask returns the mask it replaces; the destructor puts that mask back even when an assertion
  // ends the test early.
  explicit UmaskScope(mode_t mask) : previous(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous); }

 private:
  mode_t previous;
};

// The parameter picks the route: true sets wideFileApi for the wide calls, false for the 8-bit
// ones. It is set after FileTest::SetUp, so the folder exists first.
class FileSystemTest : public FileTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    wideFileApi = GetParam();
  }
};

INSTANTIATE_TEST_SUITE_P(Routes, FileSystemTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Narrow"; });

TEST_P(FileSystemTest, ModeBitsChooseHowAFileOpens) {
  struct Case {
    uint32_t bits;
    bool opensMissing;     // creates the file when it does not exist
    std::string afterXY;   // an existing "abcd" after writing "XY" at the start
  };
  // Only the modes with OpenTruncate create a missing file and cut an existing one. Without it,
  // "XY" overwrites the first two bytes of "abcd" and leaves "cd".
  const Case cases[] = {
      {OpenWrite | OpenBinary, false, "XYcd"},                           // "r+b"
      {OpenRead | OpenWrite | OpenBinary, false, "XYcd"},                // "r+b"
      {OpenWrite | OpenTruncate | OpenBinary, true, "XY"},               // "wb"
      {OpenRead | OpenWrite | OpenTruncate | OpenBinary, true, "XY"},    // "w+b"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode bits " << std::hex << c.bits);
    const std::u16string missing = folder.Wide(u"missing");
    auto created = OpenFileStream(missing.c_str(), c.bits);
    EXPECT_EQ(created != nullptr, c.opensMissing);
    // The stream is closed before the file is removed, so every case starts with no "missing"
    // file.
    created.reset();
    EXPECT_EQ(fs::exists(folder.Path(u"missing")), c.opensMissing);
    fs::remove(folder.Path(u"missing"));

    folder.Write(u"existing", "abcd");
    auto stream = OpenFileStream(folder.Wide(u"existing").c_str(), c.bits);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(WriteAll(*stream, "XY"));
    if (c.bits & OpenRead) {
      // Goes back over the two bytes just written, so that ReadAll reads the whole file.
      EXPECT_TRUE(stream->Move(-2));
      EXPECT_EQ(ReadAll(*stream), c.afterXY);
    }
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(folder.Read(u"existing"), c.afterXY);
  }

  // The loop's last case leaves "XY" in the file. A read-only open never creates a file.
  EXPECT_EQ(OpenFileStream(folder.Wide(u"missing").c_str(), readMode), nullptr);
  auto reader = OpenFileStream(folder.Wide(u"existing").c_str(), readMode);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadAll(*reader), "XY");
}

// The mode behind CreateFileBeside: a name that exists is never reused.
TEST_P(FileSystemTest, CreateNewRefusesANameThatExists) {
  folder.Write(u"taken", "keep");
  const std::u16string taken = folder.Wide(u"taken"), free = folder.Wide(u"free");
  std::string takenAnsi, freeAnsi;
  ASSERT_TRUE(platform::PathToAnsi(taken.c_str(), takenAnsi));
  ASSERT_TRUE(platform::PathToAnsi(free.c_str(), freeAnsi));
  // Opens by the wide path or by its 8-bit form, following the route under test.
  platform::File* refused = GetParam() ? platform::OpenFileWide(taken.c_str(), platform::FileMode::CreateNew)
                                       : platform::OpenFileNarrow(takenAnsi.c_str(), platform::FileMode::CreateNew);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(folder.Read(u"taken"), "keep");
  platform::File* created = GetParam() ? platform::OpenFileWide(free.c_str(), platform::FileMode::CreateNew)
                                       : platform::OpenFileNarrow(freeAnsi.c_str(), platform::FileMode::CreateNew);
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(platform::CloseFile(created));
  EXPECT_TRUE(fs::exists(folder.Path(u"free")));
}

TEST_P(FileSystemTest, NewFilesTakeTheUmask) {
  // The mask 027 clears group write and all bits for others, so the new file is expected to be
  // read-write for the owner and read-only for the group.
  const UmaskScope mask(027);
  auto stream = OpenFileStream(folder.Wide(u"new").c_str(), writeMode);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ModeOf(folder.Path(u"new")), 0640u);
}

TEST_P(FileSystemTest, NamesBeyondAsciiNameTheSameFileOnBothRoutes) {
  // Holds letters beyond ASCII and a valid surrogate pair, so both routes must build the same
  // multi-byte name.
  const std::u16string name = u"s\u00E1mi \u014Bie\u0111a \xD83D\xDE00.txt";
  folder.Write(name, "giella");
  auto stream = OpenFileStream(folder.Wide(name).c_str(), readMode);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadAll(*stream), "giella");
  EXPECT_TRUE(FileExists(folder.Wide(name).c_str()));
  EXPECT_TRUE(RemoveFile(folder.Wide(name).c_str()));
  EXPECT_FALSE(fs::exists(folder.Path(name)));
}

TEST_P(FileSystemTest, APathWithALoneSurrogateFailsEveryCall) {
  // The name up to the surrogate exists; no call may reach it.
  folder.Write(u"list", "x");
  // A lone high surrogate, a lone low one, and a low one before a high one: none forms a pair.
  // Because "list" exists, a conversion that dropped the bad unit would reach a real file.
  const std::u16string tails[] = {u"list\xD800", u"list\xDC00", u"list\xDE00\xD83D"};
  for (const std::u16string& tail : tails) {
    const std::u16string path = folder.Wide(u"") + tail;
    SCOPED_TRACE(testing::Message() << "tail of " << tail.size() << " units");
    EXPECT_EQ(OpenFileStream(path.c_str(), readMode), nullptr);
    EXPECT_EQ(OpenFileStream(path.c_str(), writeMode), nullptr);
    // Filled with 7s so that the failed call shows it resets size to -1 and modified to 0.
    platform::FileStatus status{7, 7, 7};
    EXPECT_LT(GetFileStatus(path.c_str(), status), 0);
    EXPECT_EQ(status.size, -1);
    EXPECT_EQ(status.modified, 0);
    EXPECT_EQ(TestFileAccess(path.c_str(), 0), -1);
    EXPECT_EQ(TestFileAccess(path.c_str(), 2), -1);
    EXPECT_FALSE(FileExists(path.c_str()));
    std::u16string created;
    EXPECT_EQ(CreateFileBeside(path.c_str(), created), nullptr);
    EXPECT_FALSE(ReplaceFile(path.c_str(), folder.Wide(u"list").c_str()));
    EXPECT_FALSE(RemoveFile(path.c_str()));
  }
  // One file, still holding "x", shows that no call created, replaced or removed anything.
  EXPECT_EQ(folder.FileCount(), 1u);
  EXPECT_EQ(folder.Read(u"list"), "x");
}

TEST_P(FileSystemTest, OnlyARegularFileOpensAndNothingElseIsWaitedOn) {
  fs::create_directory(folder.Path(u"sub"));
  // Opening a FIFO that has no writer can block, so a quick null return shows the open refused it
  // without waiting.
  ASSERT_EQ(::mkfifo(folder.Path(u"fifo").c_str(), 0666), 0);
  const std::u16string names[] = {folder.Wide(u"sub"), folder.Wide(u"fifo"), u"/dev/null"};
  for (const std::u16string& name : names) {
    for (const uint32_t bits : {readMode, writeMode, OpenRead | OpenWrite | OpenBinary,
                                OpenRead | OpenWrite | OpenTruncate | OpenBinary}) {
      SCOPED_TRACE(testing::Message() << fs::path(name) << ", mode bits " << std::hex << bits);
      EXPECT_EQ(OpenFileStream(name.c_str(), bits), nullptr);
    }
  }
  EXPECT_TRUE(fs::is_directory(folder.Path(u"sub")));
  EXPECT_EQ(fs::status(folder.Path(u"fifo")).type(), fs::file_type::fifo);
}

TEST_P(FileSystemTest, FinalPathFollowsLinksToTheEndOfTheirChain) {
  fs::create_directory(folder.Path(u"sub"));
  folder.Write(u"sub/target", "x");
  const std::string root = folder.Path(u"").string();
  fs::create_symlink(folder.Path(u"sub/target"), folder.Path(u"absolute"));
  // Covers a relative link inside sub, a chain through it, a dangling link and a two-link loop. A
  // missing file and a dangling link still have a final path; only the loop has none.
  fs::create_symlink("target", folder.Path(u"sub/relative"));
  fs::create_symlink("sub/relative", folder.Path(u"chain"));
  fs::create_symlink("sub/later", folder.Path(u"dangling"));
  fs::create_symlink("loop-b", folder.Path(u"loop-a"));
  fs::create_symlink("loop-a", folder.Path(u"loop-b"));
  struct Case {
    const char16_t* name;
    std::string final;  // empty: no final name
  };
  const Case cases[] = {
      {u"sub/target", root + "sub/target"},  {u"missing", root + "missing"},
      {u"absolute", root + "sub/target"},    {u"sub/relative", root + "sub/target"},
      {u"chain", root + "sub/target"},       {u"dangling", root + "sub/later"},
      {u"loop-a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fs::path(c.name));
    std::u16string final;
    const bool followed = FinalPath(folder.Wide(c.name).c_str(), final);
    EXPECT_EQ(followed, !c.final.empty());
    if (followed) {
      // Both sides are normalised, because the root is joined with plain string concatenation.
      EXPECT_EQ(fs::path(final).lexically_normal(), fs::path(c.final).lexically_normal());
    }
  }
}

TEST_P(FileSystemTest, WriteAccessFollowsTheWriteBitsEvenForRoot) {
  folder.Write(u"open", "a");
  folder.Write(u"locked", "a");
  fs::permissions(folder.Path(u"locked"), fs::perms(0444));
  folder.Write(u"writeOnly", "a");
  // Mode 0200 grants write without read, so write access is 0; the 0444 file reports -1 for write
  // while still existing.
  fs::permissions(folder.Path(u"writeOnly"), fs::perms(0200));
  struct Case {
    const char16_t* name;
    int write;   // TestFileAccess (path, 2)
    int exists;  // TestFileAccess (path, 0)
  };
  const Case cases[] = {{u"open", 0, 0}, {u"locked", -1, 0}, {u"writeOnly", 0, 0}, {u"missing", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << fs::path(c.name));
    const std::u16string path = folder.Wide(c.name);
    EXPECT_EQ(TestFileAccess(path.c_str(), 2), c.write);
    EXPECT_EQ(TestFileAccess(path.c_str(), 0), c.exists);
    EXPECT_EQ(FileExists(path.c_str()), c.exists == 0);
  }
}

TEST_P(FileSystemTest, StatusHasSizeModeAndNanosecondTime) {
  folder.Write(u"list", "twelve bytes");
  fs::permissions(folder.Path(u"list"), fs::perms(0640));
  // UTIME_OMIT leaves the access time alone. The modification time of 1700000000 s and 123456789
  // ns is expected as 1700000000 × 10^9 + 123456789 = 1700000000123456789.
  const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path(u"list").c_str(), times, 0), 0);

  platform::FileStatus status{-7, -7, 7};
  ASSERT_EQ(GetFileStatus(folder.Wide(u"list").c_str(), status), 0);
  EXPECT_EQ(status.size, 12);
  EXPECT_EQ(status.modified, 1700000000123456789);
  EXPECT_EQ(status.mode, 0640u);

  // For a missing file, all three fields are reset: size -1, modified 0 and mode 0.
  status = {7, 7, 7};
  EXPECT_LT(GetFileStatus(folder.Wide(u"missing").c_str(), status), 0);
  EXPECT_EQ(status.size, -1);
  EXPECT_EQ(status.modified, 0);
  EXPECT_EQ(status.mode, 0u);
}

TEST_P(FileSystemTest, CreateBesideThenReplaceKeepsTheTargetsPermissions) {
  folder.Write(u"list.txt", "old");
  fs::permissions(folder.Path(u"list.txt"), fs::perms(0604));
  const std::u16string target = folder.Wide(u"list.txt");

  std::u16string created, other;
  auto stream = CreateFileBeside(target.c_str(), created);
  ASSERT_NE(stream, nullptr);
  auto second = CreateFileBeside(target.c_str(), other);
  ASSERT_NE(second, nullptr);
  // Two files beside the same target get different names.
  EXPECT_NE(created, other);
  second.reset();
  const fs::path createdPath(created);
  EXPECT_EQ(createdPath.parent_path(), folder.Root());
  const std::string name = createdPath.filename().string();
  // The expected name is "." + "list.txt" + "." (10 characters), then 16 hex digits at 10..25,
  // then ".tmp" at 26, making 30 characters in all.
  ASSERT_EQ(name.size(), std::string(".list.txt.").size() + 16 + 4) << name;
  EXPECT_EQ(name.substr(0, 10), ".list.txt.");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 10), 26u) << name;
  EXPECT_EQ(name.substr(26), ".tmp");

  EXPECT_TRUE(WriteAll(*stream, "new"));
  EXPECT_TRUE(stream->Commit());
  EXPECT_TRUE(stream->Close());
  EXPECT_TRUE(ReplaceFile(created.c_str(), target.c_str()));
  EXPECT_EQ(folder.Read(u"list.txt"), "new");
  // The replaced target keeps its own 0604 rather than the mode of the created file, and the
  // created name no longer exists.
  EXPECT_EQ(ModeOf(folder.Path(u"list.txt")), 0604u);
  EXPECT_FALSE(fs::exists(createdPath));

  EXPECT_TRUE(RemoveFile(other.c_str()));
  // A second remove of the same name fails; only list.txt remains.
  EXPECT_FALSE(RemoveFile(other.c_str()));
  EXPECT_EQ(folder.FileCount(), 1u);
}

TEST_P(FileSystemTest, ReplacingAMissingTargetCreatesIt) {
  const UmaskScope mask(022);
  const std::u16string target = folder.Wide(u"fresh");
  std::u16string created;
  auto stream = CreateFileBeside(target.c_str(), created);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(WriteAll(*stream, "abc"));
  EXPECT_TRUE(stream->Close());
  EXPECT_TRUE(ReplaceFile(created.c_str(), target.c_str()));
  EXPECT_EQ(folder.Read(u"fresh"), "abc");
  // With no target to copy from, the file is expected to take the umask: 022 gives 0644.
  EXPECT_EQ(ModeOf(folder.Path(u"fresh")), 0644u);
}

TEST_P(FileSystemTest, ALongTargetNameStillGetsAFileBeside) {
  const std::u16string longName(250, u'\u014B');  // 500 bytes in UTF-8: too long for one name
  // 120 two-byte units make 240 bytes; with the dot, the separator, 16 hex digits and ".tmp" seen
  // above, the file name would reach 262 bytes. Both names must still get a file in the same
  // folder.
  const std::u16string shortEnough(120, u'\u014B');
  for (const std::u16string& name : {longName, shortEnough}) {
    std::u16string created;
    auto stream = CreateFileBeside(folder.Wide(name).c_str(), created);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(fs::path(created).parent_path(), folder.Root());
    EXPECT_TRUE(fs::exists(fs::path(created)));
  }
}

TEST_P(FileSystemTest, TheFailureHookFailsOpensAndReplaces) {
  folder.Write(u"list", "old");
  const std::u16string target = folder.Wide(u"list");

  platform::failures::FailNextOpen();
  EXPECT_EQ(OpenFileStream(target.c_str(), readMode), nullptr);
  // The hook fails only the next open; the open that follows succeeds.
  EXPECT_NE(OpenFileStream(target.c_str(), readMode), nullptr);  // only the next one

  std::u16string created;
  platform::failures::FailNextOpen();
  EXPECT_EQ(CreateFileBeside(target.c_str(), created), nullptr);
  // A failed CreateFileBeside leaves no file behind.
  EXPECT_EQ(folder.FileCount(), 1u);

  auto stream = CreateFileBeside(target.c_str(), created);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(WriteAll(*stream, "new"));
  EXPECT_TRUE(stream->Close());
  platform::failures::FailNextReplace();
  EXPECT_FALSE(ReplaceFile(created.c_str(), target.c_str()));
  // After a failed replace, the target still holds the old bytes and the created file remains, so
  // the same replace can be tried again and succeeds.
  EXPECT_EQ(folder.Read(u"list"), "old");
  EXPECT_TRUE(fs::exists(fs::path(created)));
  EXPECT_TRUE(ReplaceFile(created.c_str(), target.c_str()));
  EXPECT_EQ(folder.Read(u"list"), "new");
}

TEST(WideToAnsi, IsStrictUtf8OfAtMost4095Bytes) {
  struct Case {
    std::u16string path;
    const char* bytes;  // null when the path cannot be converted
  };
  // Bytes for one-, two- and three-byte characters and for a surrogate pair; any unpaired
  // surrogate, high or low, gives null.
  const Case cases[] = {
      {u"", ""},
      {u"/tmp/s\u00E1mi", "/tmp/s\xC3\xA1mi"},
      {u"\u20AC\u014B", "\xE2\x82\xAC\xC5\x8B"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {u"a\xD800", nullptr},
      {u"\xDC00", nullptr},
      {u"\xD83D" "a", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "path of " << c.path.size() << " units");
    const std::unique_ptr<char[]> ansi = WideToAnsi(c.path.c_str());
    if (c.bytes == nullptr) {
      EXPECT_EQ(ansi, nullptr);
    } else {
      ASSERT_NE(ansi, nullptr);
      EXPECT_STREQ(ansi.get(), c.bytes);
    }
  }
  // The limit counts bytes with the terminator, not units.
  EXPECT_NE(WideToAnsi(std::u16string(4095, u'a').c_str()), nullptr);
  // 4095 'a' plus the terminator is 4096 bytes and is accepted, while 4096 'a' needs 4097 bytes.
  // 1365 three-byte euro signs are 4095 bytes, so one more 'a' tips them over.
  EXPECT_EQ(WideToAnsi(std::u16string(4096, u'a').c_str()), nullptr);
  EXPECT_NE(WideToAnsi(std::u16string(1365, u'\u20AC').c_str()), nullptr);
  EXPECT_EQ(WideToAnsi((std::u16string(1365, u'\u20AC') + u"a").c_str()), nullptr);
}

// Sparse files, so nothing is written.
TEST(FileStatusSize, FilesOf2GiBOrMoreHaveTheLeastSize) {
  TempFolder folder;
  struct Case {
    uint64_t bytes;
    int32_t size;
  };
  // 2^31 − 1 still fits; anything larger clamps to the int32 minimum. Plain truncation would give
  // -1 for 0xFFFFFFFF and 5 for 0x100000005.
  const Case cases[] = {
      {0x7FFFFFFFu, std::numeric_limits<int32_t>::max()},
      {0x80000000u, std::numeric_limits<int32_t>::min()},
      {0xFFFFFFFFu, std::numeric_limits<int32_t>::min()},  // never -1, "no status"
      {0x100000005u, std::numeric_limits<int32_t>::min()},  // never a small size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes");
    // The file is emptied before each resize, so every case starts from zero bytes.
    folder.Write(u"big", "");
    std::error_code error;
    fs::resize_file(folder.Path(u"big"), c.bytes, error);
    // Skipped where the file system cannot hold a sparse file of that size.
    if (error) GTEST_SKIP() << "no sparse file of " << c.bytes << " bytes here: " << error.message();
    platform::FileStatus status{};
    ASSERT_EQ(GetFileStatus(folder.Wide(u"big").c_str(), status), 0);
    EXPECT_EQ(status.size, c.size);
  }
}

}  // namespace
