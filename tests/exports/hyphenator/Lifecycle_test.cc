// Instances, the version and option calls, and the handle checks of every
// export that takes an instance id.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "include/ProofingInterface.h"
#include "tests/exports/FreshVersionInfo.h"
#include "tests/exports/HyphenatorSession.h"
#include "tests/support/MappedPages.h"

namespace {


// Ids run from 1 to 23 in the order the instances are created. A 24th Init fails and still writes
// -1 to the id. Once id 5 is freed, the next instance takes 5, the lowest free id.
TEST(HyphenatorInit, HandsOutTheLowestFreeIdOfTwentyThree) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 23; ++i) ids.push_back(NewHyphenatorInstance());
  for (int i = 0; i < 23; ++i) EXPECT_EQ(ids[i], i + 1);
  // 0x03000000 is the apiVersion that Version reports, and it is the version Init accepts here.
  // 0x02000000 is refused below.
  const InitParams params{0x03000000};
  int32_t full = 0;
  EXPECT_EQ(Hyphenator().Init(&full, &params), ResultOutOfMemory);
  EXPECT_EQ(full, -1);
  EXPECT_EQ(Hyphenator().Terminate(5, 0), ResultOk);
  EXPECT_EQ(NewHyphenatorInstance(), 5);
  // ids still holds 5, which now names the instance just created, so that instance is terminated
  // too.
  for (int32_t id : ids) EXPECT_EQ(Hyphenator().Terminate(id, 0), ResultOk);
}

// Both pointers are checked before the version, and a refused call leaves the caller's id as it
// was.
TEST(HyphenatorInit, ChecksBothPointersThenTheVersion) {
  const InitParams wrong{0x02000000};
  const InitParams right{0x03000000};
  int32_t id = 77;
  EXPECT_EQ(Hyphenator().Init(nullptr, &right), ResultBadArgument);
  EXPECT_EQ(Hyphenator().Init(&id, nullptr), ResultBadArgument);
  EXPECT_EQ(Hyphenator().Init(&id, &wrong), ResultUnsupported);
  EXPECT_EQ(id, 77);
  MappedPages none({MappedPages::Access::None});
  EXPECT_EQ(Hyphenator().Init(&id, none.As<InitParams>()), ResultBadArgument);
  EXPECT_EQ(Hyphenator().Init(none.As<int32_t>(), &right), ResultBadArgument);
  // The id is written, so a read-only one is refused before an instance
  // exists that nobody could name.
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Hyphenator().Init(readOnly.As<int32_t>(), &right), ResultBadArgument);
  // The first id is still 1, so none of the refused calls above left an instance behind.
  const int32_t first = NewHyphenatorInstance();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(Hyphenator().Terminate(first, 0), ResultOk);
}

// Every export that takes an id refuses ids 0, 24 (past the last of the 23 slots), -1 and a freed
// slot as bad handles. SetOptions answers ResultUnsupported whatever the id.
TEST(HyphenatorExports, EveryIdOutsideTheTableOrOfAnEmptySlotIsABadHandle) {
  const int32_t gone = NewHyphenatorInstance();
  ASSERT_EQ(Hyphenator().Terminate(gone, 0), ResultOk);
  // The lowest free id is reused, so live equals gone. Once live is terminated, gone names an
  // empty slot again.
  const int32_t live = NewHyphenatorInstance();  // takes gone's slot again...
  ASSERT_EQ(Hyphenator().Terminate(live, 0), ResultOk);  // ...which is empty once more

  std::u16string path = u"x.pat";
  const LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  const int32_t lexicons[] = {0};
  const HyphenInput input{u"kala", lexicons, 1};
  uint32_t codes[8];
  char16_t changes[8];
  HyphenOutput output{codes, changes, 8, 0};
  uint32_t value = 0;
  for (int32_t id : {0, 24, -1, gone}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Hyphenator().Check(id, &input, &output), ResultBadHandle);
    EXPECT_EQ(Hyphenator().CloseLex(id, 0, 0), ResultBadHandle);
    EXPECT_EQ(Hyphenator().GetOptions(id, 1, &value), ResultBadHandle);
    EXPECT_EQ(Hyphenator().OpenLex(id, &in, &out), ResultBadHandle);
    EXPECT_EQ(Hyphenator().Terminate(id, 0), ResultBadHandle);
    // SetOptions takes the id unsigned, so -1 arrives as 0xFFFFFFFF and is still answered only
    // with Unsupported.
    EXPECT_EQ(Hyphenator().SetOptions(static_cast<uint32_t>(id), 1, 0), ResultUnsupported);
  }
}

TEST(HyphenatorVersion, WritesItsNumbersAndAsMuchNoticeAsFits) {
  EXPECT_EQ(Hyphenator().Version(nullptr), ResultBadArgument);
  VersionInfo bare = FreshInfo(nullptr, 0);
  // A null notice buffer with capacity 0 is accepted: the numbers are written and no notice is.
  ASSERT_EQ(Hyphenator().Version(&bare), ResultOk);
  EXPECT_EQ(bare.apiVersion, 0x03000000u);
  EXPECT_EQ(bare.vendorVersion, 0x0C000000u);
  EXPECT_EQ(bare.vendorId, 23u);
  EXPECT_EQ(bare.capabilities, 0u);

  std::vector<char16_t> whole(100, u'#');
  VersionInfo wide = FreshInfo(whole.data(), 100);
  ASSERT_EQ(Hyphenator().Version(&wide), ResultOk);
  // The notice is 59 units long, so whole[59] is its terminator. whole[60] keeps '#', and the last
  // unit, whole[99], is zeroed as well.
  const std::u16string notice(whole.data());
  EXPECT_EQ(notice.size(), 59u);
  EXPECT_EQ(notice.substr(0, 9), u"Copyright");
  EXPECT_EQ(whole[60], u'#');  // nothing between the notice's end and the last unit
  EXPECT_EQ(whole[99], 0);

  std::vector<char16_t> part(8, u'#');
  // Capacity 5 takes four units of the notice plus a terminator in part[4]. part[5] keeps '#', so
  // nothing is written past the capacity.
  VersionInfo narrow = FreshInfo(part.data(), 5);
  ASSERT_EQ(Hyphenator().Version(&narrow), ResultOk);
  EXPECT_EQ(std::u16string(part.data()), notice.substr(0, 4));
  EXPECT_EQ(part[5], u'#');

  struct Refused {
    char16_t* buffer;
    int32_t capacity;
  };
  // A nonzero capacity without a buffer is refused, and so is a negative capacity. Both are
  // refused before any field is written, so vendorId keeps FreshInfo's fill.
  for (const Refused& r : {Refused{nullptr, 10}, Refused{part.data(), -1}}) {
    VersionInfo info = FreshInfo(r.buffer, r.capacity);
    EXPECT_EQ(Hyphenator().Version(&info), ResultBadArgument) << r.capacity;
    EXPECT_EQ(info.vendorId, 0xCCCCCCCCu);
  }
  // An unreadable record and a read-only record are both refused, and so is a read-only notice
  // buffer.
  MappedPages pages({MappedPages::Access::None, MappedPages::Access::ReadOnly});
  EXPECT_EQ(Hyphenator().Version(pages.As<VersionInfo>(0)), ResultBadArgument);
  EXPECT_EQ(Hyphenator().Version(pages.As<VersionInfo>(1)), ResultBadArgument);
  VersionInfo readOnlyBuffer = FreshInfo(pages.As<char16_t>(1), 8);
  EXPECT_EQ(Hyphenator().Version(&readOnlyBuffer), ResultBadArgument);
}

TEST(HyphenatorOptions, OnlyOptionOneAnswersAndNothingCanBeSet) {
  const int32_t id = NewHyphenatorInstance();
  uint32_t value = 99;
  EXPECT_EQ(Hyphenator().GetOptions(id, 1, &value), ResultOk);
  EXPECT_EQ(value, 0u);
  // The refused options leave the caller's 99 in place.
  for (uint32_t option : {0u, 2u}) {
    value = 99;
    EXPECT_EQ(Hyphenator().GetOptions(id, option, &value), ResultUnsupported);
    EXPECT_EQ(value, 99u);
  }
  EXPECT_EQ(Hyphenator().GetOptions(id, 1, nullptr), ResultBadArgument);
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  // The value is written, so a read-only target is refused.
  EXPECT_EQ(Hyphenator().GetOptions(id, 1, readOnly.As<uint32_t>()), ResultBadArgument);
  EXPECT_EQ(Hyphenator().SetOptions(static_cast<uint32_t>(id), 1, 0), ResultUnsupported);
  EXPECT_EQ(Hyphenator().Terminate(id, 0), ResultOk);
}

TEST(HyphenatorLexicon, ANewOrClosedInstanceHasNoLexiconToCloseOrCheck) {
  const int32_t id = NewHyphenatorInstance();
  // Id 0 matches a new instance's; the engine has no lexicon 0 to close.
  EXPECT_EQ(Hyphenator().CloseLex(id, 0, 0), ResultBadLexiconId);
  EXPECT_EQ(Hyphenator().CloseLex(id, 1, 0), ResultBadLexiconId);
  const int32_t lexicons[] = {0};
  const HyphenInput input{u"kala", lexicons, 1};
  // The sevens mark the codes, so the refused check can be seen to write none of them.
  uint32_t codes[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  char16_t changes[8] = {};
  HyphenOutput output{codes, changes, 8, 0};
  EXPECT_EQ(Hyphenator().Check(id, &input, &output), ResultBadLexiconId);
  EXPECT_EQ(codes[0], 7u);
  EXPECT_EQ(Hyphenator().Terminate(id, 0), ResultOk);
}

}  // namespace
