// The UTF-16 string helpers: bounded copies that write exactly what they
// promise, searches in which the terminator takes part, and sets of ASCII
// characters compared with whole 16-bit units.
#include "engine/text/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::string_literals;

constexpr char16_t untouchedUnit = u'#';

// A destination of ten units filled with a mark, so that every unit written
// beyond what a copy promises shows.
std::u16string Marked() { return std::u16string(10, untouchedUnit); }

TEST(WideString, BoundedCopiesWriteAtMostTheirCount) {
  struct Case {
    size_t n;
    std::u16string bounded;     // what WideCopyBounded leaves in the destination
    std::u16string terminated;  // what WideCopyTerminated leaves
  };
  const Case cases[] = {
      {0, u"##########", u"##########"},
      {1, u"a#########", u"\0#########"s},
      {3, u"abc#######", u"ab\0#######"s},
      {5, u"abcde#####", u"abcd\0#####"s},
      {6, u"abcde\0####"s, u"abcde\0####"s},
      {9, u"abcde\0####"s, u"abcde\0####"s},
  };
  const char16_t* source = u"abcde";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n = " << c.n);
    std::u16string bounded = Marked(), terminated = Marked();
    EXPECT_EQ(WideCopyBounded(bounded.data(), source, c.n), bounded.data());
    EXPECT_EQ(WideCopyTerminated(terminated.data(), source, c.n), terminated.data());
    EXPECT_EQ(bounded, c.bounded);
    EXPECT_EQ(terminated, c.terminated);
  }
}

TEST(WideString, LengthCopyAndDuplicate) {
  EXPECT_EQ(WideLength(u""), 0u);
  EXPECT_EQ(WideLength(u"ab\u00ADc\uFFFF"), 5u);

  std::u16string copy = Marked();
  EXPECT_EQ(WideCopy(copy.data(), u"\u014Bab"), copy.data());
  EXPECT_EQ(copy, u"\u014Bab\0######"s);

  char16_t* duplicate = WideDuplicate(u"k\u00E1ffa");
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(std::u16string(duplicate, 6), u"k\u00E1ffa\0"s);
  std::free(duplicate);
  char16_t* empty = WideDuplicate(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  std::free(empty);
}

TEST(WideString, WideFindCharFindsTheFirstUnitAndTheTerminator) {
  const char16_t* s = u"a|b|";
  EXPECT_EQ(WideFindChar(s, u'|'), s + 1);
  EXPECT_EQ(WideFindChar(s, u'a'), s);
  EXPECT_EQ(WideFindChar(s, 0), s + 4);
  EXPECT_EQ(WideFindChar(s, u'c'), nullptr);
  // Values beyond 16 bits are never found, not even by their low half.
  EXPECT_EQ(WideFindChar(s, 0x10000 + u'a'), nullptr);
  EXPECT_EQ(WideFindChar(s, 0x10000), nullptr);
}

TEST(WideString, NarrowFindCharComparesWholeUnits) {
  const char* set = ".:";
  EXPECT_EQ(NarrowFindChar(set, u':'), set + 1);
  EXPECT_EQ(NarrowFindChar(set, u'.'), set);
  EXPECT_EQ(NarrowFindChar(set, u'a'), nullptr);
  EXPECT_EQ(NarrowFindChar(set, 0), set + 2);
  EXPECT_EQ(NarrowFindChar(set, 0x100 + u':'), nullptr);
}

TEST(WideString, SpansOfASet) {
  struct Case {
    const char16_t* s;
    const char* set;
    size_t notInSet;
    size_t inSet;
  };
  const Case cases[] = {
      {u"12ab3", "0123456789", 0, 2},
      {u"ab3", "0123456789", 2, 0},
      {u"abc", "0123456789", 3, 0},
      {u"2024", "0123456789", 0, 4},
      {u"", "0123456789", 0, 0},
      // A unit whose low byte is a digit is no digit.
      {u"\u0131\u01305", "0123456789", 2, 0},
      {u"ab|cd", "|", 2, 0},
      {u"\r\nx", "\r\n", 0, 2},
      {u"abc", "", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set \"" << c.set << "\", string of " << WideLength(c.s) << " units");
    EXPECT_EQ(WideSpanNotInSet(c.s, c.set), c.notInSet);
    EXPECT_EQ(WideSpanInSet(c.s, c.set), c.inSet);
  }
}

}  // namespace
