// SpellerVersion, SpellerInit, SpellerTerminate and FindWords as a host sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/exports/FreshVersionInfo.h"
#include "tests/support/MappedPages.h"
#include "tests/exports/Session.h"

namespace {

// Its length of 55 is asserted in the next test, so the capacity cases can be read against it.
const std::u16string notice = u"Copyright (c) 2026 The Vorpel Sami proofing developers.";

TEST(SpellerVersion, FillsTheNumbersWithoutANoticeBuffer) {
  // A null buffer with capacity 0 is accepted, and the buffer is left null.
  VersionInfo info = FreshInfo(nullptr, 0);
  ASSERT_EQ(Speller().Version(&info), ResultOk);
  EXPECT_EQ(info.apiVersion, 0x03000000u);
  EXPECT_EQ(info.vendorVersion, 0x0C000000u);
  EXPECT_EQ(info.vendorId, 23u);
  EXPECT_EQ(info.capabilities, 0x10Au);
  EXPECT_EQ(info.noticeBuffer, nullptr);
}

TEST(SpellerVersion, CopiesAsMuchOfTheNoticeAsFitsAndTerminatesIt) {
  ASSERT_EQ(notice.size(), 55u);
  struct Case {
    int32_t capacity;
    std::u16string expected;
  };
  // The capacity counts the terminator. 1 leaves room for it alone, 10 gives 9 characters, 55
  // gives 54 with the last cut, and 56 is the first to hold the whole notice.
  for (const Case& c : std::vector<Case>{{1, u""}, {10, notice.substr(0, 9)}, {55, notice.substr(0, 54)},
                                         {56, notice}, {300, notice}}) {
    // Four spare '#' marks past the capacity let buffer[capacity] show whether the call wrote
    // beyond it.
    std::vector<char16_t> buffer(c.capacity + 4, u'#');
    VersionInfo info = FreshInfo(buffer.data(), c.capacity);
    ASSERT_EQ(Speller().Version(&info), ResultOk) << c.capacity;
    EXPECT_EQ(std::u16string(buffer.data()), c.expected) << c.capacity;
    // Nothing past the stated capacity is written.
    EXPECT_EQ(buffer[c.capacity], u'#') << c.capacity;
  }
}

TEST(SpellerVersion, RefusesBadRecordsAndWritesNothing) {
  EXPECT_EQ(Speller().Version(nullptr), ResultBadArgument);

  // A refused record keeps the 0xCCCCCCCC fill in fields such as apiVersion, so the checks come
  // before any write.
  VersionInfo negative = FreshInfo(nullptr, -1);
  EXPECT_EQ(Speller().Version(&negative), ResultBadArgument);
  EXPECT_EQ(negative.apiVersion, 0xCCCCCCCCu);

  // Capacity 4 with a null buffer is refused, while capacity 0 with null passes above.
  VersionInfo missingBuffer = FreshInfo(nullptr, 4);
  EXPECT_EQ(Speller().Version(&missingBuffer), ResultBadArgument);
  EXPECT_EQ(missingBuffer.vendorId, 0xCCCCCCCCu);

  MappedPages none({MappedPages::Access::None});
  EXPECT_EQ(Speller().Version(none.As<VersionInfo>()), ResultBadArgument);

  // The record and the notice are written, so read-only memory is refused.
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Speller().Version(readOnly.As<VersionInfo>()), ResultBadArgument);
  // A read-only notice buffer is refused before the numbers are written, so capabilities keeps its
  // fill.
  VersionInfo readOnlyBuffer = FreshInfo(readOnly.As<char16_t>(), 8);
  EXPECT_EQ(Speller().Version(&readOnlyBuffer), ResultBadArgument);
  EXPECT_EQ(readOnlyBuffer.capabilities, 0xCCCCCCCCu);
}

// Each null pointer is a bad argument, found before the version is compared. A wrong version gives
// Unsupported and leaves session at 77.
TEST(SpellerInit, ChecksBothPointersBeforeTheVersion) {
  InitParams wrong{0x02000000};
  InitParams right{0x03000000};
  int32_t session = 77;
  EXPECT_EQ(Speller().Init(nullptr, &wrong), ResultBadArgument);
  EXPECT_EQ(Speller().Init(&session, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().Init(&session, &wrong), ResultUnsupported);
  EXPECT_EQ(session, 77);

  MappedPages none({MappedPages::Access::None});
  EXPECT_EQ(Speller().Init(&session, none.As<InitParams>()), ResultBadArgument);
  EXPECT_EQ(Speller().Init(none.As<int32_t>(), &right), ResultBadArgument);
}

TEST(SpellerInit, ARefusedVersionOrReadOnlyHandleLeavesNoSessionBehind) {
  // One above the accepted version is refused, as 0x02000000 below it was.
  InitParams wrong{0x03000001};
  int32_t session = 0;
  EXPECT_EQ(Speller().Init(&session, &wrong), ResultUnsupported);

  InitParams right{0x03000000};
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Speller().Init(readOnly.As<int32_t>(), &right), ResultBadArgument);

  // Had either call made a session, the next one would get a later handle.
  const int32_t first = OpenSession();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(Speller().Terminate(first, 0), ResultOk);
}

// Forty sessions get 1 to 40. After 7 and 3 close, new ones take 3, then 7, then 41 once no lower
// slot is free.
TEST(Sessions, AreNumberedFromOneGrowPastSixteenAndReuseTheLowestFreeHandle) {
  std::vector<int32_t> sessions;
  for (int i = 0; i < 40; ++i) sessions.push_back(OpenSession());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(sessions[i], i + 1);

  EXPECT_EQ(Speller().Terminate(7, 0), ResultOk);
  EXPECT_EQ(Speller().Terminate(3, 0), ResultOk);
  EXPECT_EQ(OpenSession(), 3);
  EXPECT_EQ(OpenSession(), 7);
  EXPECT_EQ(OpenSession(), 41);

  for (int32_t s = 1; s <= 41; ++s) EXPECT_EQ(Speller().Terminate(s, 0), ResultOk) << s;
}

TEST(Sessions, OnlyOpenSessionsAreValid) {
  // With no session open, every number is refused, 16 and 17 among them. SetOptions serves here to
  // ask whether a handle is valid.
  for (int32_t handle : {1, 2, 15, 16, 17, 1000, -1, INT32_MIN, INT32_MAX})
    EXPECT_EQ(Speller().SetOptions(handle, 0, 0), ResultBadHandle) << handle;

  const int32_t session = OpenSession();
  EXPECT_EQ(Speller().SetOptions(session, 0, 0), ResultOk);
  EXPECT_EQ(Speller().Terminate(session, 0), ResultOk);
  // A terminated session can be neither terminated again nor used.
  EXPECT_EQ(Speller().Terminate(session, 0), ResultBadHandle);
  EXPECT_EQ(Speller().SetOptions(session, 0, 0), ResultBadHandle);
}

TEST(SpellerTerminate, RefusesHandleZeroAndUnknownHandles) {
  // Handle 0 is refused whatever the second argument is.
  EXPECT_EQ(Speller().Terminate(0, 0), ResultBadHandle);
  EXPECT_EQ(Speller().Terminate(0, 1), ResultBadHandle);
  EXPECT_EQ(Speller().Terminate(-5, 1), ResultBadHandle);
  EXPECT_EQ(Speller().Terminate(123456, 0), ResultBadHandle);
}

TEST(FindWords, AlwaysAnswersNotImplemented) {
  // -9 comes back for any arguments, whether or not the first names an open session.
  EXPECT_EQ(Speller().FindWords(0, 0, 0, 0, 0, 0), -9);
  EXPECT_EQ(Speller().FindWords(1, 2, 3, 0xFFFFFFFF, 5, 6), -9);
  const int32_t session = OpenSession();
  EXPECT_EQ(Speller().FindWords(static_cast<uint32_t>(session), 0, 0, 0, 0, 0), -9);
  EXPECT_EQ(Speller().Terminate(session, 0), ResultOk);
}

}  // namespace
