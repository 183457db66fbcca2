// SpellerBuiltinUdr, SpellerCloseLex and the checks of SpellerOpenLex.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/MappedPages.h"
#include "tests/exports/Session.h"

namespace {

using LexiconsTest = SessionTest;

const std::u16string openNotice = u"Copyright (c) 2026 The Vorpel Sami proofing developers";

// Built-in list types 0, 1 and 2 get handles 1, 2 and 3 in a fresh session. Any other type,
// session 0 or an unopened session number answers 0 rather than an error code.
TEST_F(LexiconsTest, BuiltinListsTakeTheFirstThreeHandles) {
  EXPECT_EQ(Speller().BuiltinUdr(session, 0), 1);
  EXPECT_EQ(Speller().BuiltinUdr(session, 1), 2);
  EXPECT_EQ(Speller().BuiltinUdr(session, 2), 3);
  EXPECT_EQ(Speller().BuiltinUdr(session, 3), 0);
  EXPECT_EQ(Speller().BuiltinUdr(session, 0xFFFFFFFF), 0);
  EXPECT_EQ(Speller().BuiltinUdr(0, 0), 0);
  EXPECT_EQ(Speller().BuiltinUdr(session + 1000, 0), 0);
}

TEST_F(LexiconsTest, AClosedBuiltinListComesBackEmptyInTheFirstFreeSlot) {
  // Closing handle 2 empties its slot, so closing it a second time finds no lexicon. After handle
  // 1 is closed too, both slots are free.
  EXPECT_EQ(Speller().CloseLex(session, 2, 0), ResultOk);
  EXPECT_EQ(Speller().CloseLex(session, 2, 0), ResultBadLexiconId);
  EXPECT_EQ(Speller().CloseLex(session, 1, 0), ResultOk);
  // Type 1 asked first takes slot 1, the lowest free one.
  EXPECT_EQ(Speller().BuiltinUdr(session, 1), 1);
  // Type 0 then takes slot 2, the next free one, instead of its first handle 1.
  EXPECT_EQ(Speller().BuiltinUdr(session, 0), 2);
  // Preset to 99 so that a written 0 shows: the list that took slot 1 starts empty.
  uint32_t count = 99;
  EXPECT_EQ(Speller().GetSizeUdr(session, 1, &count), ResultOk);
  EXPECT_EQ(count, 0u);
}

TEST_F(LexiconsTest, CloseLexRefusesHandlesThatNameNoLexicon) {
  // Handle 4, the first after the built-in lists, names nothing while no main lexicon is open.
  for (int32_t handle : {0, -1, 4, 5, 1000, INT32_MIN})
    EXPECT_EQ(Speller().CloseLex(session, handle, 0), ResultBadLexiconId) << handle;
  EXPECT_EQ(Speller().CloseLex(0, 1, 0), ResultBadHandle);
  EXPECT_EQ(Speller().CloseLex(session + 1000, 1, 0), ResultBadHandle);
}

TEST_F(LexiconsTest, TerminateClosesTheBuiltinListsOfASession) {
  const int32_t other = OpenSession();
  EXPECT_EQ(Speller().BuiltinUdr(other, 2), 3);
  EXPECT_EQ(Speller().Terminate(other, 0), ResultOk);
  // Once terminated, the session number answers 0 just as an unknown one does.
  EXPECT_EQ(Speller().BuiltinUdr(other, 2), 0);
}

// The notice starts as 80 '#' marks and the out record as 0xCC bytes, so anything OpenLex leaves
// unwritten keeps a known value. in.path and out.noticeBuffer point into this object's own
// members.
struct OpenRecords {
  std::vector<char16_t> notice = std::vector<char16_t>(80, u'#');
  std::u16string path = u"/nonexistent/vorpel/list.txt";
  LexiconOpenIn in{};
  LexiconOpenOut out{};

  OpenRecords(uint32_t type, uint32_t capacity) {
    in.path = path.c_str();
    in.lexiconType = type;
    in.language = 0xFFFF;
    std::memset(&out, 0xCC, sizeof out);
    out.noticeBuffer = notice.data();
    out.noticeCapacity = capacity;
  }
};

TEST_F(LexiconsTest, OpenLexChecksItsRecordsBeforeTheHandle) {
  OpenRecords r(2, 10);
  // Handle 0 is refused before the records are looked at, but an unknown nonzero handle is
  // reported only once both records pass. With session+1000, a null in record gives a bad argument
  // and two good records give a bad handle.
  EXPECT_EQ(Speller().OpenLex(0, nullptr, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().OpenLex(session, &r.in, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().OpenLex(session, nullptr, &r.out), ResultBadArgument);
  EXPECT_EQ(Speller().OpenLex(session + 1000, nullptr, &r.out), ResultBadArgument);
  EXPECT_EQ(Speller().OpenLex(session + 1000, &r.in, &r.out), ResultBadHandle);

  // The out record is written, so a read-only page is refused; the in record is read, so an
  // unreadable page is refused.
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Speller().OpenLex(session, &r.in, readOnly.As<LexiconOpenOut>()), ResultBadArgument);
  MappedPages none({MappedPages::Access::None});
  EXPECT_EQ(Speller().OpenLex(session, none.As<LexiconOpenIn>(), &r.out), ResultBadArgument);

  // A null notice buffer is refused once its capacity is above 0; with capacity 0 it passes, as
  // noBuffer shows below.
  r.out.noticeBuffer = nullptr;
  r.out.noticeCapacity = 1;
  EXPECT_EQ(Speller().OpenLex(session, &r.in, &r.out), ResultBadArgument);
  // Refused before the engine ran: nothing written.
  EXPECT_EQ(r.out.lexicon, static_cast<int32_t>(0xCCCCCCCC));
}

TEST_F(LexiconsTest, OpenLexCopiesTheNoticeForEveryTypeAndClearsTheHandle) {
  // The path does not exist, so every open fails, yet the notice is copied first. Capacity 10
  // takes 9 characters and a terminator, and notice[10] keeps its '#'.
  for (uint32_t type : {2u, 3u, 4u, 9u}) {
    OpenRecords r(type, 10);
    EXPECT_NE(Speller().OpenLex(session, &r.in, &r.out), ResultOk) << type;
    EXPECT_EQ(std::u16string(r.notice.data()), openNotice.substr(0, 9)) << type;
    EXPECT_EQ(r.notice[10], u'#');
    EXPECT_EQ(r.out.lexicon, -1) << type;
    EXPECT_EQ(r.out.reserved, 0u) << type;
  }
  // The notice is 54 characters, so capacity 55 holds all of it with its terminator.
  OpenRecords whole(2, 55);
  Speller().OpenLex(session, &whole.in, &whole.out);
  EXPECT_EQ(std::u16string(whole.notice.data()), openNotice);
}

TEST_F(LexiconsTest, OpenLexRefusesBadCapacitiesPathsAndTypes) {
  // 0x800001 is one past the largest capacity taken. It is refused before any write, so reserved
  // keeps its fill and the buffer its first '#'.
  OpenRecords tooLarge(2, 0x800001);
  EXPECT_EQ(Speller().OpenLex(session, &tooLarge.in, &tooLarge.out), ResultBadArgument);
  EXPECT_EQ(tooLarge.out.reserved, 0xCCCCCCCCu);
  EXPECT_EQ(tooLarge.notice[0], u'#');

  OpenRecords largest(9, 0x800000);
  EXPECT_EQ(Speller().OpenLex(session, &largest.in, &largest.out), ResultUnsupported);
  EXPECT_EQ(largest.out.lexicon, -1);

  OpenRecords noBuffer(9, 0);
  noBuffer.out.noticeBuffer = nullptr;
  EXPECT_EQ(Speller().OpenLex(session, &noBuffer.in, &noBuffer.out), ResultUnsupported);

  OpenRecords noPath(2, 0);
  // A null path is refused only after lexicon was set to -1, unlike the capacity check above.
  noPath.in.path = nullptr;
  EXPECT_EQ(Speller().OpenLex(session, &noPath.in, &noPath.out), ResultBadArgument);
  EXPECT_EQ(noPath.out.lexicon, -1);

  OpenRecords emptyMainPath(4, 0);
  emptyMainPath.in.path = u"";
  EXPECT_EQ(Speller().OpenLex(session, &emptyMainPath.in, &emptyMainPath.out), ResultBadArgument);

  MappedPages none({MappedPages::Access::None});
  OpenRecords unreadablePath(4, 0);
  unreadablePath.in.path = none.As<char16_t>();
  EXPECT_EQ(Speller().OpenLex(session, &unreadablePath.in, &unreadablePath.out), ResultBadArgument);

  MappedPages readOnly({MappedPages::Access::ReadOnly});
  OpenRecords readOnlyNotice(4, 8);
  readOnlyNotice.out.noticeBuffer = readOnly.As<char16_t>();
  EXPECT_EQ(Speller().OpenLex(session, &readOnlyNotice.in, &readOnlyNotice.out), ResultBadArgument);
}

}  // namespace
