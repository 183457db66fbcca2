// The anagram search straight over a loaded lexicon: every word of exactly
// the word's letters, each used once, at no cost, in the trie's order.
#include "engine/suggestions/AnagramSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/suggestions/Suggester.h"
#include "tests/engine/checking/WalkLexicons.h"
#include "tests/engine/suggestions/BestSlots.h"

namespace {

class AnagramSearchTest : public WalkTest {
 protected:
  // The best list after one search of the letters, which it sorts.
  SlotList Search(const WordTrie& trie, const FlagTable& flags, std::u16string& letters) {
    Suggester suggester(context);
    AnagramSearch search(suggester, trie, flags);
    search.Anagram(letters.data(), context.candidate);
    return Slots(suggester);
  }
};

struct AnagramCase {
  std::u16string word;
  std::u16string sorted;
  SlotList expected;
};

TEST_F(AnagramSearchTest, EveryWordOfExactlyTheLettersAtNoCost) {
  MainLexicon& lexicon = AddLexicon({{u"bole"}, {u"lobe"}, {u"bo-el"}, {u"Lobe"}, {u"bell"}, {u"bel"}});
  const AnagramCase cases[] = {
      // The stored hyphen is passed over and not written; the capital of
      // "Lobe" is no letter of the word.
      {u"lobe", u"belo", {{u"boel", 0}, {u"bole", 0}, {u"lobe", 0}}},
      {u"lleb", u"bell", {{u"bell", 0}}},  // each copy of a letter once
      {u"lobee", u"beelo", {}},
      {u"lobx", u"blox", {}},
  };
  for (const AnagramCase& c : cases) {
    SCOPED_TRACE(std::string(c.word.begin(), c.word.end()));
    std::u16string letters = c.word;
    EXPECT_EQ(Search(lexicon.Trie(), lexicon.Flags(), letters), c.expected);
    EXPECT_EQ(letters, c.sorted);  // sorted, every letter given back
  }
}

TEST_F(AnagramSearchTest, AnEmptyTrieLeavesTheWordAsItIs) {
  FlagTable flags;
  WordTrie trie(flags);
  std::u16string letters = u"lobe";
  EXPECT_EQ(Search(trie, flags, letters), SlotList{});
  EXPECT_EQ(letters, u"lobe");
}

}  // namespace
