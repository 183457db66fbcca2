// The buffered byte stream: content that crosses the 4096-byte buffer in
// every direction, moves, the end, failed and broken states, and the
// failure hook in reads and writes.
#include "engine/files/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "tests/engine/files/FileTest.h"
#include "tests/platform/FileFailures.h"

namespace {

constexpr uint32_t updateMode = OpenRead | OpenWrite | OpenBinary;

// No period near the buffer's size, so that a byte read from the wrong
// place shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

std::string ReadRest(FileStream& stream) {
  std::string bytes;
  for (int byte; (byte = stream.ReadByte()) >= 0;) bytes += static_cast<char>(byte);
  return bytes;
}

class FileStreamTest : public FileTest {
 protected:
  std::unique_ptr<FileStream> Open(uint32_t mode) {
    auto stream = OpenFileStream(folder.Wide(u"data").c_str(), mode);
    EXPECT_NE(stream, nullptr);
    return stream;
  }
};

TEST_F(FileStreamTest, WritesAndReadsBackEveryByteAcrossBufferBoundaries) {
  for (const size_t size : {0, 1, 4095, 4096, 4097, 8192, 10000}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    const std::string bytes = Pattern(size);
    auto writer = Open(writeMode);
    ASSERT_NE(writer, nullptr);
    for (const char byte : bytes) ASSERT_TRUE(writer->WriteByte(static_cast<uint8_t>(byte)));
    EXPECT_TRUE(writer->Commit());
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(folder.Read(u"data"), bytes);

    auto reader = Open(readMode);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ReadRest(*reader), bytes);
    EXPECT_TRUE(reader->AtEnd());
    EXPECT_TRUE(reader->Failed());
    EXPECT_FALSE(reader->Broken());
  }
}

TEST_F(FileStreamTest, MovesInsideAndOutsideTheBuffer) {
  const std::string bytes = Pattern(10000);
  folder.Write(u"data", bytes);
  auto stream = Open(readMode);
  ASSERT_NE(stream, nullptr);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[i]));

  EXPECT_TRUE(stream->Move(-5000));  // back to the start, behind the buffer
  EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[0]));
  EXPECT_TRUE(stream->Move(4999));
  EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[5000]));
  EXPECT_TRUE(stream->Move(-2));  // inside the buffer
  EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[4999]));
  EXPECT_TRUE(stream->Move(0));
  EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[5000]));

  // Before the start: refused, and the position stays.
  EXPECT_FALSE(stream->Move(-5002));
  EXPECT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[5001]));
  EXPECT_FALSE(stream->Failed());

  // Beyond the end is a place, but nothing can be read there.
  EXPECT_TRUE(stream->Move(100000));
  EXPECT_EQ(stream->ReadByte(), -1);
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_FALSE(stream->Broken());
}

TEST_F(FileStreamTest, AFailedStreamReportsTheEndAndStandsStillUntilCleared) {
  folder.Write(u"data", "xyz");
  auto stream = Open(readMode);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadRest(*stream), "xyz");
  ASSERT_TRUE(stream->Failed());
  EXPECT_FALSE(stream->Move(-3));
  EXPECT_EQ(stream->ReadByte(), -1);

  stream->ClearState();
  EXPECT_FALSE(stream->AtEnd());
  EXPECT_FALSE(stream->Failed());
  EXPECT_TRUE(stream->Move(-3));
  EXPECT_EQ(ReadRest(*stream), "xyz");
}

// Reads, writes and moves at random over a file open for update, against a
// plain byte array; at the end the file must hold exactly the array.
TEST_F(FileStreamTest, MixedReadsWritesAndMovesMatchAPlainArray) {
  const std::string initial = Pattern(9000);
  folder.Write(u"data", initial);
  std::vector<uint8_t> model(initial.begin(), initial.end());
  auto stream = Open(updateMode);
  ASSERT_NE(stream, nullptr);

  std::mt19937 random(20240611);
  size_t position = 0;
  for (int step = 0; step < 30000; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step << ", position " << position);
    const unsigned choice = random() % 10;
    if (choice < 4) {
      const int expected = position < model.size() ? model[position] : -1;
      ASSERT_EQ(stream->ReadByte(), expected);
      if (expected < 0) {
        stream->ClearState();
      } else {
        ++position;
      }
    } else if (choice < 8) {
      const auto byte = static_cast<uint8_t>(random());
      ASSERT_TRUE(stream->WriteByte(byte));
      if (position >= model.size()) model.resize(position + 1, 0);
      model[position++] = byte;
    } else {
      const int64_t delta = static_cast<int64_t>(random() % 12001) - 6000;
      const bool possible = delta >= 0 || static_cast<size_t>(-delta) <= position;
      ASSERT_EQ(stream->Move(delta), possible);
      // Keep the file from growing far beyond its start.
      if (possible) position = static_cast<size_t>(static_cast<int64_t>(position) + delta);
      if (position > 20000) {
        ASSERT_TRUE(stream->Move(-static_cast<int64_t>(position)));
        position = 0;
      }
    }
  }
  EXPECT_FALSE(stream->Broken());
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(folder.Read(u"data"), std::string(model.begin(), model.end()));
}

TEST_F(FileStreamTest, AReadErrorBreaksTheStreamWithoutReachingTheEnd) {
  const std::string bytes = Pattern(10000);
  folder.Write(u"data", bytes);
  auto stream = Open(readMode);
  ASSERT_NE(stream, nullptr);
  platform::failures::FailReadAfter(5000);
  EXPECT_EQ(ReadRest(*stream), bytes.substr(0, 5000));
  EXPECT_TRUE(stream->Broken());
  EXPECT_TRUE(stream->Failed());
  EXPECT_FALSE(stream->AtEnd());

  // Clearing the state does not hide the damage, and nothing more is read.
  stream->ClearState();
  EXPECT_TRUE(stream->Broken());
  EXPECT_FALSE(stream->Move(-1));
  platform::failures::Clear();
  EXPECT_EQ(stream->ReadByte(), -1);
  EXPECT_TRUE(stream->Broken());
}

// A full disk after limit bytes: what was written up to it stays, and every
// way out of the stream reports the failure.
TEST_F(FileStreamTest, WriteErrorsReachWriteByteCommitAndClose) {
  struct Case {
    int64_t limit;
    size_t size;
    bool commit;             // Commit before Close
    size_t firstRefused;     // the WriteByte that returns false, size when none
    bool writesOut;          // Commit and Close succeed
  };
  const Case cases[] = {
      {100, 50, true, 50, true},       // within the limit
      {100, 150, true, 150, false},    // the buffer holds it; Commit fails
      {100, 150, false, 150, false},   // no Commit: Close fails
      {0, 1, false, 1, false},         // nothing at all can be written
      {100, 5000, true, 4096, false},  // the full buffer's flush fails at once
      {5000, 10000, true, 8192, false},  // the second flush runs into the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", size " << c.size);
    const std::string bytes = Pattern(c.size);
    auto stream = Open(writeMode);
    ASSERT_NE(stream, nullptr);
    platform::failures::FailWriteAfter(c.limit);
    size_t refused = c.size;
    for (size_t i = 0; i < c.size; ++i) {
      if (!stream->WriteByte(static_cast<uint8_t>(bytes[i]))) {
        refused = i;
        break;
      }
    }
    EXPECT_EQ(refused, c.firstRefused);
    if (c.commit) {
      EXPECT_EQ(stream->Commit(), c.writesOut);
    }
    EXPECT_EQ(stream->Broken(), !c.writesOut && c.commit);
    EXPECT_EQ(stream->Close(), c.writesOut);
    platform::failures::Clear();
    const size_t kept = std::min<size_t>(c.size, static_cast<size_t>(c.limit));
    EXPECT_EQ(folder.Read(u"data"), bytes.substr(0, kept));
  }
}

TEST_F(FileStreamTest, BlockReadsCrossTheBufferAndStopShortAtTheEnd) {
  const std::string bytes = Pattern(10000);
  folder.Write(u"data", bytes);
  auto stream = Open(readMode);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(stream->ReadByte(), static_cast<uint8_t>(bytes[0]));
  std::string block(8000, '\0');
  ASSERT_EQ(stream->ReadBlock(block.data(), block.size()), block.size());
  EXPECT_EQ(block, bytes.substr(1, 8000));
  EXPECT_EQ(stream->Position(), 8001u);
  EXPECT_FALSE(stream->Failed());
  EXPECT_EQ(stream->ReadBlock(block.data(), 0), 0u);
  // The last block is short and leaves the stream at its end, failed.
  ASSERT_EQ(stream->ReadBlock(block.data(), block.size()), 1999u);
  EXPECT_EQ(block.substr(0, 1999), bytes.substr(8001));
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_TRUE(stream->Failed());
  EXPECT_EQ(stream->ReadBlock(block.data(), block.size()), 0u);
  stream->ClearState();
  EXPECT_TRUE(stream->Move(-10));
  EXPECT_EQ(stream->ReadBlock(block.data(), 4), 4u);
  EXPECT_EQ(block.substr(0, 4), bytes.substr(9990, 4));
}

TEST_F(FileStreamTest, ABlockReadStopsAtAReadError) {
  folder.Write(u"data", Pattern(20000));
  auto stream = Open(readMode);
  ASSERT_NE(stream, nullptr);
  platform::failures::FailReadAfter(5000);
  std::string block(20000, '\0');
  EXPECT_EQ(stream->ReadBlock(block.data(), block.size()), 5000u);
  EXPECT_TRUE(stream->Broken());
  EXPECT_FALSE(stream->AtEnd());
  stream->ClearState();
  EXPECT_EQ(stream->ReadBlock(block.data(), block.size()), 0u);
}

}  // namespace
