// Asking a stream whether it still holds a number of bytes: exact at the
// end of the file, and without moving the stream or changing its state.
#include "engine/files/StreamExtent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"

namespace {

using StreamExtentTest = FileTest;

TEST_F(StreamExtentTest, CountsTheBytesBehindThePosition) {
  auto stream = OpenBytes(folder, std::vector<uint8_t>(10000, 0x42));
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Move(3000));
  for (const auto& [count, held] : {std::pair<uint64_t, bool>{0, true}, {1, true}, {7000, true}, {7001, false},
                                    {uint64_t{1} << 40, false}, {UINT64_MAX, false}, {UINT64_MAX / 2, false}}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(StreamHasBytes(*stream, count), held);
    EXPECT_EQ(stream->Position(), 3000u);
    EXPECT_FALSE(stream->Failed());
  }
  EXPECT_EQ(stream->ReadByte(), 0x42);
}

TEST_F(StreamExtentTest, AFailedStreamHoldsNothing) {
  auto stream = OpenBytes(folder, std::vector<uint8_t>(10, 1));
  ASSERT_NE(stream, nullptr);
  while (stream->ReadByte() >= 0) {
  }
  EXPECT_FALSE(StreamHasBytes(*stream, 0));
  EXPECT_TRUE(stream->Failed());
}

}  // namespace
