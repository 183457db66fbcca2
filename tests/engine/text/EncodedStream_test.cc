// The units a text reader hands back to its stream.
#include "engine/text/EncodedStream.h"

#include <gtest/gtest.h>

#include "tests/engine/ByteFile.h"
#include "tests/engine/files/FileTest.h"

namespace {

using EncodedStreamTest = FileTest;

TEST_F(EncodedStreamTest, PendingUnitsComeBackLastInFirstOut) {
  auto stream = OpenBytes(folder, {'a'});
  ASSERT_NE(stream, nullptr);
  EncodedStream text(*stream);
  EXPECT_FALSE(text.HasPendingUnit());
  text.PutBackUnit(u'\xDE00');
  text.PutBackUnit(u'\xD83D');
  ASSERT_TRUE(text.HasPendingUnit());
  EXPECT_EQ(text.TakePendingUnit(), u'\xD83D');
  EXPECT_EQ(text.TakePendingUnit(), u'\xDE00');
  EXPECT_FALSE(text.HasPendingUnit());
  // Pending units are no bytes: the file is where it was.
  EXPECT_EQ(stream->ReadByte(), 'a');
}

}  // namespace
