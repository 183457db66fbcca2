// The user-dictionary calls on the built-in lists and on word lists: which
// list takes which change, how words are normalised, and the limits.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tests/exports/UserLists.h"

namespace {

using UserDictionaryTest = SessionTest;

// The handles of the built-in lists. Pair type 0 goes to list 1 and type 1 to list 2, and
// BuiltinUdr maps type 2 to list 3 and type 0 to list 1.
constexpr int32_t builtinOffer = 1, builtinFinal = 2, builtinWords = 3;

TEST_F(UserDictionaryTest, ReplacementPairsAreListedAsTwoStrings) {
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"wrod", u"word"), ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 1, u"teh", u"the"), ResultOk);
  // A pair lists as two strings, source then replacement, but counts as one entry in GetSizeUdr.
  EXPECT_EQ(ListStrings(session, builtinOffer), (Strings{u"wrod", u"word"}));
  EXPECT_EQ(ListStrings(session, builtinOffer, 1), (Strings{u"wrod", u"word"}));
  EXPECT_EQ(ListStrings(session, builtinFinal), (Strings{u"teh", u"the"}));
  uint32_t count = 0;
  EXPECT_EQ(Speller().GetSizeUdr(session, builtinOffer, &count), ResultOk);
  EXPECT_EQ(count, 1u);
  // A new replacement for the same word replaces the pair.
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"wrod", u"world"), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinOffer), (Strings{u"wrod", u"world"}));
}

TEST_F(UserDictionaryTest, EachListTakesOnlyItsKindOfChange) {
  // Lists 1 and 2 take only pairs through AddChangeUdr, and list 3 takes only words through
  // AddUdr. Pair types 2 and 7 are refused as the wrong kind, and id 99 names no list.
  EXPECT_EQ(Speller().AddUdr(session, builtinOffer, u"word"), ResultWrongListKind);
  EXPECT_EQ(Speller().AddUdr(session, builtinFinal, u"word"), ResultWrongListKind);
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, u"word"), ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 2, u"a", u"b"), ResultWrongListKind);
  EXPECT_EQ(Speller().AddChangeUdr(session, 7, u"a", u"b"), ResultWrongListKind);
  EXPECT_EQ(Speller().AddUdr(session, 99, u"word"), ResultNotUserList);
  EXPECT_EQ(Speller().DelUdr(session, 99, u"word"), ResultNotUserList);
  EXPECT_EQ(Speller().ClearUdr(session, 99), ResultNotUserList);

  // Type 2 is refused only after its list was made again.
  EXPECT_EQ(Speller().CloseLex(session, builtinWords, 0), ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 2, u"a", u"b"), ResultWrongListKind);
  // After the close, asking for type 2 again hands back the same handle, 3.
  EXPECT_EQ(Speller().BuiltinUdr(session, 2), builtinWords);
}

TEST_F(UserDictionaryTest, EmptyWordsAndReplacementsAreRefusedBeforeTheList) {
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, u""), ResultBadEntry);
  // The empty source is caught although type 9 is no pair type, so emptiness is checked before the
  // list. An empty source gives ResultEmptyWord, while an empty replacement gives ResultBadEntry.
  EXPECT_EQ(Speller().AddChangeUdr(session, 9, u"", u"x"), ResultEmptyWord);
  EXPECT_EQ(Speller().AddChangeUdr(session, 9, u"x", u""), ResultBadEntry);
}

TEST_F(UserDictionaryTest, WordsAreNormalisedAsTheTokeniserCutsThem) {
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, u"New York"), ResultOk);
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, u"e-mail"), ResultOk);
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, u"ki\u00adla"), ResultOk);
  // "New York" keeps only its first token, "New". The hard hyphen and the soft hyphen both stay in
  // the stored word.
  EXPECT_EQ(ListStrings(session, builtinWords), (Strings{u"New", u"e-mail", u"ki\u00adla"}));
  // The key ignores the hyphenation point: deleting "kila" removes "ki-la".
  EXPECT_EQ(Speller().DelUdr(session, builtinWords, u"kila"), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinWords), (Strings{u"New", u"e-mail"}));
  // A replacement of several words keeps only its first.
  EXPECT_EQ(Speller().AddChangeUdr(session, 1, u"ab", u"cd ef"), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinFinal), (Strings{u"ab", u"cd"}));
}

TEST_F(UserDictionaryTest, LengthLimits) {
  const std::u16string letters199(199, u'a'), letters200(200, u'a'), letters250(250, u'b');
  // A 199-unit source is accepted but stored cut to 195 units. At 200 units, either string of a
  // pair is refused.
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, letters199.c_str(), u"x"), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinOffer)[0], std::u16string(195, u'a'));
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, letters200.c_str(), u"x"), ResultEntryTooLong);
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"x", letters200.c_str()), ResultEntryTooLong);
  // AddUdr is looser: 250 units are accepted and cut to 195. DelUdr refuses the same 250 units as
  // too long.
  EXPECT_EQ(Speller().AddUdr(session, builtinWords, letters250.c_str()), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinWords), Strings{std::u16string(195, u'b')});
  EXPECT_EQ(Speller().DelUdr(session, builtinWords, letters250.c_str()), ResultEntryTooLong);

  // 195 real hyphens between letters take 390 units and still fit.
  std::u16string hyphens = u"a" + std::u16string(193, u'-') + u"b";
  // The string is 1 + 193 + 1 = 195 units. It fits at the 195-unit cut, so both halves list back
  // unchanged.
  EXPECT_EQ(Speller().AddChangeUdr(session, 1, hyphens.c_str(), hyphens.c_str()), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinFinal), (Strings{hyphens, hyphens}));
}

TEST_F(UserDictionaryTest, AddingAWordRemovesItsReplacementPairs) {
  TempFolder folder;
  folder.Write("w.txt", "");
  const OpenedList list = OpenList(session, folder.Wide("w.txt"));
  ASSERT_EQ(list.result, ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"wrod", u"word"), ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 1, u"wrod", u"word"), ResultOk);
  EXPECT_EQ(Speller().AddChangeUdr(session, 1, u"other", u"x"), ResultOk);
  // Adding "wrod" to the file list removes every pair whose source is "wrod", in both pair lists.
  // The unrelated pair "other" stays, and the file gets the word with a CRLF.
  EXPECT_EQ(Speller().AddUdr(session, list.handle, u"wrod"), ResultOk);
  EXPECT_EQ(ListStrings(session, builtinOffer), Strings{});
  EXPECT_EQ(ListStrings(session, builtinFinal), (Strings{u"other", u"x"}));
  EXPECT_EQ(folder.Read("w.txt"), "wrod\r\n");
}

TEST_F(UserDictionaryTest, ClosedListsAndHandlesAreNoLists) {
  uint32_t count = 5;
  EXPECT_EQ(Speller().CloseLex(session, builtinOffer, 0), ResultOk);
  // A closed built-in list answers ResultNotUserList and leaves count untouched, just as handle 0
  // does.
  EXPECT_EQ(Speller().GetSizeUdr(session, builtinOffer, &count), ResultNotUserList);
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(Speller().GetSizeUdr(session, 0, &count), ResultNotUserList);
  // Asking for the pair list again creates it anew, empty.
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"a", u"b"), ResultOk);
  // The list is made again under its old handle, 1.
  EXPECT_EQ(Speller().BuiltinUdr(session, 0), builtinOffer);
}

}  // namespace
