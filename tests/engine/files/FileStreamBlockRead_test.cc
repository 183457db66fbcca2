// Block reads of a buffer's size or more, which bypass the stream's buffer:
// the bytes, the position and the end they leave, and byte reads and moves
// after them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/FileStream.h"
#include "engine/files/FileSystem.h"
#include "tests/engine/files/FileTest.h"

namespace {

std::string BlockPattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
  return bytes;
}

class FileStreamBlockReadTest : public FileTest {
 protected:
  std::unique_ptr<FileStream> Open() {
    auto stream = OpenFileStream(folder.Wide(u"data").c_str(), OpenRead | OpenBinary);
    EXPECT_NE(stream, nullptr);
    return stream;
  }
};

TEST_F(FileStreamBlockReadTest, LargeBlocksAfterBufferedBytesAndBytesAfterThem) {
  const std::string bytes = BlockPattern(40000);
  folder.Write(u"data", bytes);
  for (const size_t lead : {0, 1, 4095, 4096, 5000}) {
    SCOPED_TRACE(testing::Message() << lead << " bytes first");
    auto stream = Open();
    ASSERT_NE(stream, nullptr);
    for (size_t i = 0; i < lead; ++i) ASSERT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[i]));
    std::string block(20000, '\0');
    ASSERT_EQ(stream->ReadBlock(block.data(), block.size()), block.size());
    EXPECT_EQ(block, bytes.substr(lead, block.size()));
    EXPECT_EQ(stream->Position(), lead + block.size());
    EXPECT_FALSE(stream->Failed());
    // Bytes go on where the block ended, and a move back into the block
    // reads the file again.
    EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[lead + block.size()]));
    ASSERT_TRUE(stream->Move(-3000));
    EXPECT_EQ(stream->Position(), lead + block.size() + 1 - 3000);
    EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[lead + block.size() + 1 - 3000]));
  }
}

TEST_F(FileStreamBlockReadTest, ALargeBlockStopsShortAtTheEnd) {
  const std::string bytes = BlockPattern(10000);
  folder.Write(u"data", bytes);
  auto stream = Open();
  ASSERT_NE(stream, nullptr);
  std::string block(32768, '\0');
  ASSERT_EQ(stream->ReadBlock(block.data(), block.size()), bytes.size());
  EXPECT_EQ(block.substr(0, bytes.size()), bytes);
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_TRUE(stream->Failed());
  EXPECT_FALSE(stream->Broken());
  EXPECT_EQ(stream->ReadBlock(block.data(), block.size()), 0u);
  stream->ClearState();
  ASSERT_TRUE(stream->Move(-100));
  ASSERT_EQ(stream->ReadBlock(block.data(), 8192), 100u);
  EXPECT_EQ(block.substr(0, 100), bytes.substr(bytes.size() - 100));
}

}  // namespace
