// User lists in memory, as the built-in lists are: their answers as
// lexicons, their changes, the listing into the host's buffer and the
// replacement of a pair.
#include "engine/userlists/UserList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/InterfaceRecords.h"

namespace {

using namespace std::string_literals;

// Written into every field the listing must leave alone, so a field still holding it afterwards
// was not written.
constexpr uint32_t untouchedField = 0xDEADBEEF;

// Every add must succeed, including one whose key is already in the list, which the changes test
// relies on.
void Fill(UserList& list, std::initializer_list<std::u16string> entries) {
  for (const std::u16string& entry : entries) EXPECT_EQ(list.AddEntry(entry.c_str()), ResultOk);
}

// A host's listing buffer and record; every field that the listing must not
// touch holds a mark.
struct Listing {
  // Filled with # so that ExpectNotWritten can see any unit the listing wrote.
  std::u16string buffer;
  // Value-initialised, so entries starts as nullptr, which ExpectOtherFieldsUntouched checks.
  CheckOutput output{};

  explicit Listing(uint32_t capacity) : buffer(capacity, u'#') {
    output.buffer = buffer.data();
    output.bufferCapacity = capacity;
    output.errorStart = output.errorLength = untouchedField;
    output.processedStart = output.processedLength = untouchedField;
    output.entryCapacity = untouchedField;
    output.status = output.entryCount = output.bufferUsed = untouchedField;
  }

  // The first bufferUsed units, which include every terminator and the closing empty string.
  std::u16string Used() const { return buffer.substr(0, output.bufferUsed); }

  void ExpectOtherFieldsUntouched() const {
    EXPECT_EQ(output.entries, nullptr);
    EXPECT_EQ(output.errorStart, untouchedField);
    EXPECT_EQ(output.errorLength, untouchedField);
    EXPECT_EQ(output.processedStart, untouchedField);
    EXPECT_EQ(output.processedLength, untouchedField);
    EXPECT_EQ(output.entryCapacity, untouchedField);
    // The capacity is input and must come back as it was set.
    EXPECT_EQ(output.bufferCapacity, buffer.size());
  }

  // For a refused start: status, count, used size and every unit of the buffer keep their marks.
  void ExpectNotWritten() const {
    EXPECT_EQ(output.status, untouchedField);
    EXPECT_EQ(output.entryCount, untouchedField);
    EXPECT_EQ(output.bufferUsed, untouchedField);
    EXPECT_EQ(buffer, std::u16string(buffer.size(), u'#'));
  }
};

TEST(UserList, AListInMemoryIsAWritableUserListOfItsKind) {
  for (uint32_t kind : {ListKindWords, ListKindReplaceOffer, ListKindReplaceFinal, ListKindExclusion}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    // Built with false and never loaded, the list is not file-backed, so Flush has nothing to
    // write and still returns ResultOk.
    UserList list(kind, false);
    EXPECT_EQ(list.GetKind(), kind);
    EXPECT_EQ(list.IsMainLexicon(), 0u);
    EXPECT_EQ(list.IsFileBacked(), 0u);
    EXPECT_EQ(list.GetLanguage(), 0u);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_EQ(list.AddEntry(u"abc"), ResultOk);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_EQ(list.Flush(), ResultOk);
  }
}

TEST(UserList, ChangesAreMadeByKeyAndAPairCountsOnce) {
  UserList pairs(ListKindReplaceOffer, false);
  // A pair's key is its text before the tab: the second wrod pair replaces the first, leaving two
  // pairs, and deleting an absent key is still ResultOk.
  Fill(pairs, {u"wrod\tword", u"teh\tthe", u"wrod\tworld"});
  EXPECT_EQ(pairs.GetSize(), 2u);
  EXPECT_EQ(pairs.DeleteEntry(u"wrod"), ResultOk);
  EXPECT_EQ(pairs.GetSize(), 1u);
  EXPECT_EQ(pairs.DeleteEntry(u"absent"), ResultOk);
  EXPECT_EQ(pairs.GetSize(), 1u);

  UserList words(ListKindWords, false);
  // Three spellings that differ only in hyphens give two entries, and a-bc, spelled unlike all
  // three, still deletes one of them.
  Fill(words, {u"abc", u"ab-c", u"ab--c"});
  EXPECT_EQ(words.GetSize(), 2u);
  EXPECT_EQ(words.DeleteEntry(u"a-bc"), ResultOk);
  EXPECT_EQ(words.GetSize(), 1u);
  EXPECT_EQ(words.Clear(), ResultOk);
  EXPECT_EQ(words.GetSize(), 0u);
  EXPECT_FALSE(words.IsReadOnly());
}

TEST(UserListListing, WordsComeSortedInTheHostsForm) {
  UserList list(ListKindWords, false);
  Fill(list, {u"ki-la", u"e--mail", u"abc"});
  Listing listing(40);
  EXPECT_EQ(list.ListEntries(0, listing.output), ResultOk);
  // Sorted by listed text; a doubled hyphen lists as one plain hyphen and a single one as U+00AD;
  // each string ends in a zero unit and an empty string closes the list.
  EXPECT_EQ(listing.Used(), u"abc\0e-mail\0ki\u00ADla\0\0"s);
  EXPECT_EQ(listing.output.entryCount, 3u);
  EXPECT_EQ(listing.output.status, 0u);
  listing.ExpectOtherFieldsUntouched();
}

TEST(UserListListing, TheStartCountsStringsAndAPairListStartsAtThePairThatHoldsIt) {
  UserList offers(ListKindReplaceOffer, false);
  Fill(offers, {u"wrod\tword", u"teh\tthe"});
  UserList finals(ListKindReplaceFinal, false);
  Fill(finals, {u"wrod word"});
  UserList words(ListKindWords, false);
  Fill(words, {u"abc", u"abd"});

  struct Case {
    const UserList& list;
    int32_t start;
    ResultCode result;
    std::u16string used;
    uint32_t entryCount;
  };
  // The start counts listed strings. A pair list halves it to a pair index, so 1 starts at the teh
  // pair and 3 at wrod, and 6 / 2 = 3 is above the two pairs and refused. A word list uses the
  // start as the index: 2, just past both words, is allowed, 3 is not.
  const Case cases[] = {
      {offers, 0, ResultOk, u"teh\0the\0wrod\0word\0\0"s, 4},
      {offers, 1, ResultOk, u"teh\0the\0wrod\0word\0\0"s, 4},
      {offers, 2, ResultOk, u"wrod\0word\0\0"s, 2},
      {offers, 3, ResultOk, u"wrod\0word\0\0"s, 2},
      {offers, 4, ResultOk, u"\0\0"s, 0},
      {offers, 5, ResultOk, u"\0\0"s, 0},
      {offers, 6, ResultBadArgument, u"", 0},
      {offers, -1, ResultBadArgument, u"", 0},
      {finals, 1, ResultOk, u"wrod\0word\0\0"s, 2},
      {words, 1, ResultOk, u"abd\0\0"s, 1},
      {words, 2, ResultOk, u"\0\0"s, 0},
      {words, 3, ResultBadArgument, u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.list.GetKind() << ", start " << c.start);
    Listing listing(40);
    EXPECT_EQ(c.list.ListEntries(c.start, listing.output), c.result);
    listing.ExpectOtherFieldsUntouched();
    if (c.result != ResultOk) {
      listing.ExpectNotWritten();
      continue;
    }
    EXPECT_EQ(listing.Used(), c.used);
    EXPECT_EQ(listing.output.entryCount, c.entryCount);
    EXPECT_EQ(listing.output.status, 0u);
  }
  // Listing gives two strings for the final list's one pair but leaves its size at one.
  EXPECT_EQ(finals.GetSize(), 1u);
}

// An entry goes in when its stored length plus two is below the capacity;
// the first one that does not fit ends the listing with status 9.
TEST(UserListListing, AFullBufferEndsTheListingWithStatusNine) {
  UserList five(ListKindWords, false);
  Fill(five, {u"abcde"});
  UserList two(ListKindWords, false);
  Fill(two, {u"abcde", u"fghij"});
  UserList hyphen(ListKindWords, false);
  Fill(hyphen, {u"ab--cd"});
  UserList pair(ListKindReplaceOffer, false);
  Fill(pair, {u"wrod\tword"});

  struct Case {
    const UserList& list;
    uint32_t capacity;
    uint32_t status;
    std::u16string used;
    uint32_t entryCount;
  };
  // Worked: abcde stores 5 units, and 5 + 2 = 7 is below 8 but not 7. The second word comes after
  // 6 used units, so 6 + 5 + 2 = 13 needs capacity 14. ab--cd counts 6 and needs 9. The pair
  // counts all 9 stored units, tab included, and needs 12. Even when nothing fits, the used part
  // holds the two closing zero units.
  const Case cases[] = {
      {five, 2, StatusOutputFull, u"\0\0"s, 0},
      {five, 7, StatusOutputFull, u"\0\0"s, 0},
      {five, 8, 0, u"abcde\0\0"s, 1},
      {two, 13, StatusOutputFull, u"abcde\0\0"s, 1},
      {two, 14, 0, u"abcde\0fghij\0\0"s, 2},
      // Counted by the stored form, although the listed form is shorter.
      {hyphen, 8, StatusOutputFull, u"\0\0"s, 0},
      {hyphen, 9, 0, u"ab-cd\0\0"s, 1},
      {pair, 11, StatusOutputFull, u"\0\0"s, 0},
      {pair, 12, 0, u"wrod\0word\0\0"s, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", entries " << c.list.GetSize());
    Listing listing(c.capacity);
    EXPECT_EQ(c.list.ListEntries(0, listing.output), ResultOk);
    EXPECT_EQ(listing.output.status, c.status);
    EXPECT_EQ(listing.Used(), c.used);
    EXPECT_EQ(listing.output.entryCount, c.entryCount);
  }
}

TEST(UserListListing, TextFromTheBarOnIsNeverListed) {
  UserList words(ListKindWords, false);
  // Whitespace before the bar is cut with it, so abd followed by spaces, a tab and |x lists as
  // abd.
  Fill(words, {u"abc|note", u"abd  \t|x", u"abe"});
  Listing listing(40);
  EXPECT_EQ(words.ListEntries(0, listing.output), ResultOk);
  // Each string follows right after the terminator of the cut one before it.
  EXPECT_EQ(listing.Used(), u"abc\0abd\0abe\0\0"s);
  EXPECT_EQ(listing.output.entryCount, 3u);

  UserList pairs(ListKindReplaceOffer, false);
  // Inside a pair the space in x y is kept; only the whitespace right before the bar goes.
  Fill(pairs, {u"wrod\tword  |note", u"xyz\tx y|z"});
  Listing pairListing(40);
  EXPECT_EQ(pairs.ListEntries(0, pairListing.output), ResultOk);
  EXPECT_EQ(pairListing.Used(), u"wrod\0word\0xyz\0x y\0\0"s);
  EXPECT_EQ(pairListing.output.entryCount, 4u);
}

// An empty string would end the host's list early, and a pair without both
// halves would shift every pair after it.
TEST(UserListListing, EntriesThatListAsNothingAreLeftOut) {
  UserList words(ListKindWords, false);
  // Both entries cut to nothing at the bar and are neither listed nor counted.
  Fill(words, {u"|note", u" \t|x", u"abc"});
  Listing listing(40);
  EXPECT_EQ(words.ListEntries(0, listing.output), ResultOk);
  EXPECT_EQ(listing.Used(), u"abc\0\0"s);
  EXPECT_EQ(listing.output.entryCount, 1u);

  UserList onlyNotes(ListKindWords, false);
  // With nothing to list, the used part is only the closing empty string, with count and status 0.
  Fill(onlyNotes, {u"|note"});
  Listing emptyListing(40);
  EXPECT_EQ(onlyNotes.ListEntries(0, emptyListing.output), ResultOk);
  EXPECT_EQ(emptyListing.Used(), u"\0\0"s);
  EXPECT_EQ(emptyListing.output.entryCount, 0u);
  EXPECT_EQ(emptyListing.output.status, 0u);

  UserList pairs(ListKindReplaceOffer, false);
  // Four of the five are dropped: an empty half on either side of the tab, a half that is only
  // whitespace before the bar, and no tab at all. Only teh is listed.
  Fill(pairs, {u"\tword", u"wrod\t", u"x\t |note", u"nosep", u"teh\tthe"});
  Listing pairListing(60);
  EXPECT_EQ(pairs.ListEntries(0, pairListing.output), ResultOk);
  EXPECT_EQ(pairListing.Used(), u"teh\0the\0\0"s);
  EXPECT_EQ(pairListing.output.entryCount, 2u);
}

TEST(UserList, GetReplacementReturnsTheTextAfterTheSeparatorIfItFits) {
  const std::u16string long198(198, u'r');
  const std::u16string long199(199, u'r');
  struct Case {
    uint32_t kind;
    std::u16string entry;
    uint32_t capacity;
    std::u16string replacement;
  };
  // The replacement is the text after the first tab for offers, where a second tab stays in it, or
  // after the first space for finals, cut at the bar; with no separator it is empty. It is written
  // when its length plus 2 is at most the capacity: 198 + 2 = 200 fits in 200 and 199 does not,
  // and word fits in 6 but not in 5, leaving an empty string.
  const Case cases[] = {
      {ListKindReplaceOffer, u"wrod\tword", 200, u"word"},
      {ListKindReplaceOffer, u"wrod\tword|note", 200, u"word"},
      {ListKindReplaceOffer, u"teh\tt h\te", 200, u"t h\te"},
      {ListKindReplaceFinal, u"wrod word", 200, u"word"},
      {ListKindReplaceFinal, u"wrod", 200, u""},
      {ListKindReplaceOffer, u"w\t" + long198, 200, long198},
      {ListKindReplaceOffer, u"w\t" + long199, 200, u""},
      {ListKindReplaceOffer, u"wrod\tword", 6, u"word"},
      {ListKindReplaceOffer, u"wrod\tword", 5, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    UserList list(c.kind, false);
    Fill(list, {c.entry});
    std::u16string buffer(c.capacity, u'#');
    uint8_t rating = 0;
    EXPECT_TRUE(list.GetReplacement(buffer.data(), c.capacity, &rating, 0));
    EXPECT_EQ(std::u16string(buffer.c_str()), c.replacement);
    // Every case rates the replacement 255, whether or not it was written out.
    EXPECT_EQ(rating, 255);
    // A null rating pointer is accepted.
    EXPECT_TRUE(list.GetReplacement(buffer.data(), c.capacity, nullptr, 0));
  }

  UserList words(ListKindWords, false);
  Fill(words, {u"wrod\tword"});
  std::u16string buffer(200, u'#');
  // A word list has no replacement: it returns false and the buffer keeps every mark.
  EXPECT_FALSE(words.GetReplacement(buffer.data(), 200, nullptr, 0));
  EXPECT_EQ(buffer, std::u16string(200, u'#'));
}

}  // namespace
