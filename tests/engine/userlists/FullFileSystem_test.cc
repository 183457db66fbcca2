// A list on a real file system with no block and no inode left: no new file
// can be made beside it, so the save must rewrite the list's own file, and
// the new content does not fit. Needs a small tmpfs of its own, so root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/InterfaceRecords.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/files/FileTest.h"

namespace {

class FullFileSystemTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    disk = folder.Path("disk").string();
    std::filesystem::create_directory(disk);
    if (::mount("vorpel-test", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=16") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted = true;
  }
  void TearDown() override {
    if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
    FileTest::TearDown();
  }

  // Writes until no block is left, then makes files until no inode is.
  void FillDisk() const {
    const std::string block(4096, 'f');
    const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(filler, 0);
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    for (int i = 0;; ++i) {
      const int descriptor = ::open((disk + "/inode" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (descriptor < 0) break;
      ::close(descriptor);
    }
  }

  std::string disk;
  bool mounted = false;
};

TEST_F(FullFileSystemTest, AFailedSaveInPlaceKeepsTheFileByteForByteAndTheWordInMemory) {
  // Just under a page, so that one more word needs a block that is not there.
  std::string original;
  for (int i = 0; original.size() < 4080; ++i) original += "w" + std::to_string(100000 + i) + "\r\n";
  const std::string path = disk + "/list.txt";
  {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, original.data(), original.size()), static_cast<ssize_t>(original.size()));
    ::close(descriptor);
  }
  UserList list(ListKindWords, true);
  const std::u16string widePath = std::filesystem::path(path).u16string();
  ASSERT_EQ(list.Load(widePath.c_str(), 0), ResultOk);
  const uint32_t before = list.GetSize();
  FillDisk();

  EXPECT_EQ(list.AddEntry(u"zzzzzzzzzzzzzzzzzzzz"), ResultUserListWriteFailed);
  std::ifstream in(path, std::ios::binary);
  const std::string after(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  EXPECT_TRUE(after == original) << "the list's " << original.size() << " bytes became " << after.size();
  EXPECT_EQ(list.GetSize(), before + 1);
}

}  // namespace
