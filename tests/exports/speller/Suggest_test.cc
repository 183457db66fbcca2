// Suggestions (command 3) and anagrams (command 7) through SpellerCheck over
// small main lexicons compiled here: the cost of each edit as a rating, the
// best list under the ceiling and the margin, re-casing, rule rewrites,
// compounds and the output's layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/exports/LexiconSession.h"
#include "tools/lexicon-writer/RuleGraphWriter.h"

namespace {


using Ranked = std::vector<std::pair<std::u16string, int32_t>>;

class SuggestTest : public LexiconSessionTest {
 protected:
  // The strings of a call with their ratings.
  Ranked Suggest(const std::u16string& word, uint32_t command = CommandSuggest, uint32_t state = 0) {
    const CheckRun run = Check(word, command, state, 0, 0xFFFFFFFF, {}, 256);
    EXPECT_EQ(run.result, ResultOk);
    Ranked ranked;
    const std::vector<std::u16string> strings = run.Strings();
    EXPECT_EQ(strings.size(), run.out.entryCount);
    for (size_t i = 0; i < strings.size() && i < run.entries.size(); ++i)
      ranked.emplace_back(strings[i], run.entries[i].rating);
    return ranked;
  }
  std::vector<std::u16string> Texts(const std::u16string& word, uint32_t command = CommandSuggest) {
    std::vector<std::u16string> texts;
    for (const auto& [text, rating] : Suggest(word, command)) texts.push_back(text);
    return texts;
  }
};

// With the default costs: insertion 8, substitution 12, deletion 10,
// transposition 6, doubling 2 either way; the rating is 255 less the cost.
TEST_F(SuggestTest, EachEditHasItsCost) {
  OpenMain({{u"guolle"}, {u"huus"}, {u"hus"}, {u"ba"}});
  Options(OptionRatings);
  struct Case {
    const char16_t* word;
    Ranked expected;
  };
  const Case cases[] = {
      {u"guolle", {{u"guolle", 255}}},
      {u"guoll", {{u"guolle", 247}}},     // an insertion
      {u"guollxe", {{u"guolle", 245}}},   // a deletion
      {u"guolla", {{u"guolle", 243}}},    // a substitution
      {u"gulole", {{u"guolle", 249}}},    // a transposition
      {u"ab", {{u"ba", 249}}},
      {u"Guolle", {{u"Guolle", 254}}},    // a letter that matches only in another case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    EXPECT_EQ(Suggest(c.word), c.expected);
  }
  // A doubled letter is found for 2 where the other word costs more.
  EXPECT_EQ(Suggest(u"hus").front(), (std::pair<std::u16string, int32_t>{u"hus", 255}));
  const Ranked huus = Suggest(u"huuus");
  ASSERT_FALSE(huus.empty());
  EXPECT_EQ(huus.front().first, u"huus");
}

TEST_F(SuggestTest, DoubledLettersCostLessThanOtherEdits) {
  OpenMain({{u"huus"}, {u"kala"}});
  Options(OptionRatings);
  EXPECT_EQ(Suggest(u"hus"), (Ranked{{u"huus", 253}}));
  OpenMain({{u"hus"}});
  EXPECT_EQ(Suggest(u"huus"), (Ranked{{u"hus", 253}}));
}

TEST_F(SuggestTest, RatingsOnlyWhenAsked) {
  OpenMain({{u"guolle"}});
  const Ranked plain = Suggest(u"guoll");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].second, 0);  // the caller's value stays
}

// Nine words of rising cost: only the best eight, and of those only the
// ones within the margin (8) of the best.
TEST_F(SuggestTest, TheBestListHoldsEightWithinTheMargin) {
  OpenMain({{u"abcdefgh"}, {u"abcdefg"}, {u"xbcdefgh"}, {u"abcdefghij"}});
  Options(OptionRatings);
  const Ranked ranked = Suggest(u"abcdefgh");
  ASSERT_FALSE(ranked.empty());
  EXPECT_EQ(ranked[0], (std::pair<std::u16string, int32_t>{u"abcdefgh", 255}));
  for (const auto& [text, rating] : ranked) EXPECT_GE(rating, 255 - 8) << std::string(text.begin(), text.end());
  EXPECT_LE(ranked.size(), 8u);
}

TEST_F(SuggestTest, CandidatesTakeTheCaseOfTheWord) {
  OpenMain({{u"guolle"}, {u"Sabme"}});
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"guoll", u"guolle"},   // plain
      {u"Guoll", u"Guolle"},   // capitalised
      {u"GUOLL", u"GUOLLE"},   // in capitals
      {u"guOll", u"guolle"},   // a capital inside only: the lexicon's case
      {u"GuOll", u"Guolle"},   // both
      {u"GUOLl", u"GUOLLE"},   // mostly capitals count as capitals
      {u"sabm", u"Sabme"},     // a lexicon's capital stays
  };
  for (const auto& [word, expected] : cases)
    EXPECT_EQ(Texts(word), (std::vector<std::u16string>{expected})) << std::string(word, word + 5);
}

// A period before the word within the range starts a sentence, and the
// suggestions then start with a capital.
TEST_F(SuggestTest, TheSentenceStateChoosesTheCaseOfSuggestions) {
  OpenMain({{u"guolle"}, {u"sabme"}});
  const std::u16string text = u"sabme. guoll";
  const CheckRun afterPeriod = Check(text, CommandSuggest, 0, 5);
  EXPECT_EQ(afterPeriod.Strings(), (std::vector<std::u16string>{u"Guolle"}));
  const CheckRun alone = Check(text, CommandSuggest, 0, 7);
  EXPECT_EQ(alone.Strings(), (std::vector<std::u16string>{u"guolle"}));
}

TEST_F(SuggestTest, HyphensOfTheStoredFormAreWrittenAsTheHostWritesThem) {
  OpenMain({{u"guo-lle"}, {u"e--mail"}});
  EXPECT_EQ(Texts(u"guolle"), (std::vector<std::u16string>{u"guolle"}));
  EXPECT_EQ(Texts(u"email"), (std::vector<std::u16string>{u"e-mail"}));
}

TEST_F(SuggestTest, TwoWordsWrittenTogetherAreSuggestedAsACompound) {
  OpenMain({{u"guolle", "NnB"}, {u"bivdu", "NE"}, {u"guollebivdu", "WI/!"}});
  // The joined form is itself a (refused) word: not offered as a compound.
  EXPECT_TRUE(Texts(u"guollebivdu").empty());
  OpenMain({{u"guolle", "NnB"}, {u"bivdu", "NE"}, {u"bivddustallat", "NE"}});
  Options(OptionRatings);
  // The junction costs 30: the word itself, rated 225.
  EXPECT_EQ(Suggest(u"guollebivdu"), (Ranked{{u"guollebivdu", 225}}));
  // An edit of the second part on top costs more than the ceiling of a
  // short word (12 + 2 a letter) allows, but not of a long one (at most 50).
  EXPECT_TRUE(Texts(u"guollebivd").empty());
  // (the missing letter doubles the one before it: 2).
  EXPECT_EQ(Suggest(u"guollebivddustalat"), (Ranked{{u"guollebivddustallat", 223}}));
  EXPECT_EQ(Suggest(u"guollebivddustxllat"), (Ranked{{u"guollebivddustallat", 213}}));
}

TEST_F(SuggestTest, RulesRewriteSpansAtTheirOwnCost) {
  // A rule of the initial state: "AA" may stand for "á" in the lexicon, at cost
  // index 8 (2 by default).
  RuleGraphState start;
  start.rules.push_back({0, u"AA", {{0, u"\u00e1", 0, 8, 0, 0}}});
  OpenMain({{u"g\u00e1llu"}}, WriteRuleGraphSection({start}));
  Options(OptionRatings);
  EXPECT_EQ(Suggest(u"gaallu"), (Ranked{{u"g\u00e1llu", 253}}));
}

TEST_F(SuggestTest, AFullBufferGivesStatusNine) {
  OpenMain({{u"kala"}, {u"kale"}, {u"kalo"}, {u"kalu"}});
  const CheckRun run = Check(u"kali", CommandSuggest, 0, 0, 0xFFFFFFFF, {}, 8);
  EXPECT_EQ(run.result, ResultOk);
  EXPECT_EQ(run.out.status, StatusOutputFull);
  EXPECT_EQ(run.out.entryCount, 1u);
  EXPECT_LT(run.out.bufferUsed, 8u);
}

TEST_F(SuggestTest, ABlankRangeHasNoSuggestions) {
  OpenMain({{u"a"}, {u"b"}});
  const CheckRun run = Check(u"   ", CommandSuggest);
  EXPECT_EQ(run.result, ResultOk);
  EXPECT_EQ(run.out.status, 0u);
  EXPECT_EQ(run.out.entryCount, 0u);
}

// Stored words with a hyphen between every two of their 40 letters: the
// search passes hyphens at no cost, and must still answer at once (only
// the test's timeout bounds it).
TEST_F(SuggestTest, ManyHyphensInStoredWordsKeepTheSearchShort) {
  // Stored forms: a hyphenation point is '-', a real hyphen "--"; the host
  // writes the real one as '-'.
  std::u16string letters, points, real, hostReal;
  for (int i = 0; i < 40; ++i) {
    const auto letter = static_cast<char16_t>(u'A' + i % 26);
    letters += letter;
    points += letter;
    if (i < 30) {
      real += letter;
      hostReal += letter;
    }
    if (i + 1 < 40) points += u'-';
    if (i + 1 < 30) {
      real += u"--";
      hostReal += u'-';
    }
  }
  OpenMain({{points}, {real}});
  EXPECT_EQ(Texts(letters), (std::vector<std::u16string>{letters}));
  std::u16string miss = letters;
  miss[20] = u'x';
  EXPECT_EQ(Texts(miss), (std::vector<std::u16string>{letters}));
  EXPECT_EQ(Texts(hostReal), (std::vector<std::u16string>{hostReal}));
  std::u16string realMiss = hostReal;
  realMiss[30] = u'x';
  EXPECT_EQ(Texts(realMiss), (std::vector<std::u16string>{hostReal}));
}

// A word list with a file offers its own words, only when the host asks
// for suggestions from user files; a list in memory never does.
TEST_F(SuggestTest, UserFilesOfferTheirWordsWhenAsked) {
  OpenMain({{u"guolle"}});
  folder.Write("words.txt", "guovssahas\r\nkala\r\n");
  LexiconOpenIn in{};
  const std::u16string path = folder.Wide("words.txt");
  in.path = path.c_str();
  in.lexiconType = 2;
  in.language = 0xFFFF;
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  ASSERT_EQ(Speller().OpenLex(session, &in, &out), ResultOk);
  const int32_t list = out.lexicon;
  auto suggest = [&](const std::u16string& word) {
    const CheckRun run = Check(word, CommandSuggest, 0, 0, 0xFFFFFFFF, {mainLexicon, list}, 256);
    EXPECT_EQ(run.result, ResultOk);
    return run.Strings();
  };
  EXPECT_TRUE(suggest(u"guovssahs").empty());
  Options(OptionSuggestFromUserFiles);
  EXPECT_EQ(suggest(u"guovssahs"), (std::vector<std::u16string>{u"guovssahas"}));
  EXPECT_EQ(suggest(u"guoll"), (std::vector<std::u16string>{u"guolle"}));
  // A word of the built-in list, which has no file, is not offered.
  ASSERT_EQ(Speller().AddUdr(session, Speller().BuiltinUdr(session, 2), u"sabmelas"), ResultOk);
  EXPECT_TRUE(suggest(u"sabmela").empty());
}

// Kept as the engine has them, and pinned here.
TEST_F(SuggestTest, TheFirstUnitOfTrailingPunctuationIsPartOfTheWord) {
  OpenMain({{u"guolle"}});
  Options(OptionRatings);
  // "guoll." is searched, so the period costs a substitution, not a letter
  // inserted (8).
  EXPECT_EQ(Suggest(u"guoll."), (Ranked{{u"guolle", 243}}));
}

// The junction costs 30 and long words have a ceiling of 50: a third part
// is reached only when an edit of the first part lowers the ceiling to the
// cost so far and makes further junctions free.
TEST_F(SuggestTest, AThreePartCompoundNeedsAnEditInItsFirstPart) {
  OpenMain({{u"guolle", "NnB"}, {u"bivddu", "NnO"}, {u"stallat", "NnE"}});
  Options(OptionRatings);
  EXPECT_TRUE(Texts(u"guollebivddustallat").empty());
  EXPECT_EQ(Suggest(u"guxllebivddustallat"), (Ranked{{u"guollebivddustallat", 213}}));
}

// Ceilings from a lexicon's limits are held at 127, so ratings stay at 128
// and above.
TEST_F(SuggestTest, HighCeilingsAreHeldSoThatRatingsStayPositive) {
  // An insertion costs 150 and a substitution 20; the limits would allow
  // 250 and a margin of 300.
  OpenMain({{u"abc"}, {u"abcd"}}, lexiconFiles::EmptyRuleGraph(),
           lexiconFiles::LimitSection({200, 10, 400, 300, 0, 300}), lexiconFiles::CostSection({150, 20}));
  Options(OptionRatings);
  EXPECT_EQ(Suggest(u"abd"), (Ranked{{u"abc", 235}}));  // "abcd" would cost 150
}

// Candidates spelled longer than the word (letters inserted) stop at the
// candidate buffer's end; the longest word the tokeniser cuts still works.
TEST_F(SuggestTest, LongWordsAndLongCandidatesStayInsideTheBuffers) {
  const std::u16string stored = std::u16string(190, u'k') + u"lamm";
  OpenMain({{stored}});
  const std::u16string longest(195, u'k');
  const CheckRun run = Check(longest, CommandSuggest, 0, 0, 0xFFFFFFFF, {}, 512);
  EXPECT_EQ(run.result, ResultOk);
  EXPECT_EQ(Check(std::u16string(199, u'k'), CommandAnagrams).result, ResultOk);
  EXPECT_EQ(Check(std::u16string(200, u'k'), CommandSuggest).result, 1u);
}

TEST_F(SuggestTest, AnagramsUseEveryLetterOnce) {
  OpenMain({{u"bole"}, {u"lobe"}, {u"bo-el"}, {u"Lobe"}, {u"bell"}});
  // The word is its own anagram; letters are exact as to case.
  EXPECT_EQ(Texts(u"lobe", CommandAnagrams), (std::vector<std::u16string>{u"boel", u"bole", u"lobe"}));
  EXPECT_EQ(Texts(u"Lobe", CommandAnagrams), (std::vector<std::u16string>{u"Lobe"}));
  EXPECT_TRUE(Texts(u"lobx", CommandAnagrams).empty());
  EXPECT_TRUE(Texts(u"lobee", CommandAnagrams).empty());
}

}  // namespace
