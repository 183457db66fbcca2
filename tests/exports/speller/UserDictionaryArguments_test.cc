// The argument checks of the user-dictionary calls, made before the session
// is looked at.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MappedPages.h"
#include "tests/exports/Session.h"

namespace {

using UserDictionaryArgumentsTest = SessionTest;

TEST_F(UserDictionaryArgumentsTest, HandleZeroIsRefusedBeforeAnyArgument) {
  EXPECT_EQ(Speller().AddUdr(0, 0, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().AddChangeUdr(0, 9, nullptr, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().DelUdr(0, 0, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().ClearUdr(0, 0), ResultBadHandle);
  EXPECT_EQ(Speller().GetSizeUdr(0, 0, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().GetListUdr(0, 0, 0, nullptr), ResultBadHandle);
}

TEST_F(UserDictionaryArgumentsTest, PointersAreCheckedBeforeTheHandle) {
  // A nonzero handle that names no session. Because pointers are checked first, each call below
  // that carries a bad pointer gives ResultBadArgument rather than ResultBadHandle.
  const int32_t invalid = session + 1000;
  MappedPages none({MappedPages::Access::None});
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  // With a readable word, list id 0 is still refused as an argument before the handle is looked
  // up.
  EXPECT_EQ(Speller().AddUdr(invalid, 0, u"sana"), ResultBadArgument);
  EXPECT_EQ(Speller().AddUdr(invalid, 3, nullptr), ResultBadArgument);
  // A page with no access stands for a pointer that cannot be read. It is refused rather than
  // read.
  EXPECT_EQ(Speller().AddUdr(invalid, 3, none.As<char16_t>()), ResultBadArgument);
  EXPECT_EQ(Speller().AddChangeUdr(invalid, 0, nullptr, u"x"), ResultBadArgument);
  EXPECT_EQ(Speller().AddChangeUdr(invalid, 0, u"x", nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().AddChangeUdr(invalid, 0, u"x", none.As<char16_t>()), ResultBadArgument);
  EXPECT_EQ(Speller().DelUdr(invalid, 3, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().DelUdr(invalid, 3, none.As<char16_t>()), ResultBadArgument);
  // An empty word is refused even for a handle that names no session.
  EXPECT_EQ(Speller().DelUdr(invalid, 3, u""), ResultBadEntry);
  EXPECT_EQ(Speller().GetSizeUdr(invalid, 3, nullptr), ResultBadArgument);
  // Output pointers must also be writable; a read-only page counts as a bad argument just like
  // null.
  EXPECT_EQ(Speller().GetSizeUdr(invalid, 3, readOnly.As<uint32_t>()), ResultBadArgument);
  EXPECT_EQ(Speller().GetListUdr(invalid, 3, 0, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().GetListUdr(invalid, 3, 0, readOnly.As<CheckOutput>()), ResultBadArgument);

  // With valid arguments the check reaches the handle. The refused call leaves count at 7, and
  // ClearUdr, which takes no pointer, goes straight to the handle.
  uint32_t count = 7;
  EXPECT_EQ(Speller().GetSizeUdr(invalid, 3, &count), ResultBadHandle);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(Speller().ClearUdr(invalid, 3), ResultBadHandle);
}

TEST_F(UserDictionaryArgumentsTest, GetListUdrNeedsAWritableBufferOfTwoUnits) {
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  std::vector<char16_t> buffer(8, u'#');
  // A capacity of 0 or 1 is refused before anything is written. The status field keeps its 77 and
  // the buffer keeps its '#'.
  for (uint32_t capacity : {0u, 1u}) {
    CheckOutput out{};
    out.buffer = buffer.data();
    out.bufferCapacity = capacity;
    out.status = 77;
    EXPECT_EQ(Speller().GetListUdr(session, 3, 0, &out), ResultBadArgument) << capacity;
    EXPECT_EQ(out.status, 77u);
  }
  // A null buffer or a read-only one is refused even with room for 8 units.
  CheckOutput noBuffer{};
  noBuffer.bufferCapacity = 8;
  EXPECT_EQ(Speller().GetListUdr(session, 3, 0, &noBuffer), ResultBadArgument);
  CheckOutput readOnlyBuffer{};
  readOnlyBuffer.buffer = readOnly.As<char16_t>();
  readOnlyBuffer.bufferCapacity = 8;
  EXPECT_EQ(Speller().GetListUdr(session, 3, 0, &readOnlyBuffer), ResultBadArgument);
  EXPECT_EQ(buffer[0], u'#');
}

TEST_F(UserDictionaryArgumentsTest, SizeAndListingOfAnEmptyBuiltinList) {
  uint32_t count = 7;
  EXPECT_EQ(Speller().GetSizeUdr(session, 3, &count), ResultOk);
  EXPECT_EQ(count, 0u);
  std::vector<char16_t> buffer(8, u'#');
  CheckOutput out{};
  out.buffer = buffer.data();
  out.bufferCapacity = 8;
  EXPECT_EQ(Speller().GetListUdr(session, 3, 0, &out), ResultOk);
  // An empty list still writes two zero units, which is why two units is the smallest capacity
  // allowed.
  EXPECT_EQ(out.bufferUsed, 2u);
  EXPECT_EQ(out.entryCount, 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);
  // A start index of 1 lies past the end of an empty list and is refused.
  EXPECT_EQ(Speller().GetListUdr(session, 3, 1, &out), ResultBadArgument);
  // List ids 4 and 0 are not user lists here, while clearing the built-in list 1 succeeds.
  EXPECT_EQ(Speller().GetSizeUdr(session, 4, &count), ResultNotUserList);
  EXPECT_EQ(Speller().GetListUdr(session, 0, 0, &out), ResultNotUserList);
  EXPECT_EQ(Speller().ClearUdr(session, 1), ResultOk);
}

}  // namespace
