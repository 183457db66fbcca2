// The match walk and the tolerant walk over loaded tries: hyphen marks,
// case, the order of the tolerant walk's paths, and the stored-form
// buffer's bound; and the match walk over child lists that hold marks
// sorting below the hyphen (the apostrophe, the comma) beside stored
// hyphens, word ends and letters: its fast descent passes the marks and
// leaves to the general path only where a hyphen can be passed over.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/checking/TrieSearch.h"
#include "engine/checking/Verifier.h"
#include "tests/engine/checking/ReferenceWalks.h"
#include "tests/engine/checking/WalkLexicons.h"
#include "tests/engine/lexicon/WordTrieTestSupport.h"

namespace {

enum class Match { None, Plain, WordHyphen, StoredHyphen };

Match Classify(uint32_t r) {
  if (r == 0) return Match::None;
  if ((r & MatchMarkStoredHyphen) != 0) return Match::StoredHyphen;
  if ((r & MatchMarkWordHyphen) != 0) return Match::WordHyphen;
  return Match::Plain;
}

struct MatchCase {
  std::vector<std::u16string> stored;
  std::u16string word;
  Match expected;
};

class TrieWalks : public WalkTest {
 protected:
  MainLexicon& Lexicon(const std::vector<std::u16string>& words) {
    std::vector<FlaggedWord> flagged;
    for (const std::u16string& word : words) flagged.push_back({word});
    return AddLexicon(flagged);
  }
};

TEST_F(TrieWalks, MatchWalkMarksHyphenDifferences) {
  const MatchCase cases[] = {
      {{u"abc"}, u"abc", Match::Plain},
      {{u"abc"}, u"Abc", Match::None},  // case variants are the driver's
      {{u"abc"}, u"ab-c", Match::WordHyphen},
      {{u"abc"}, u"ab--c", Match::None},
      {{u"ab-c"}, u"abc", Match::Plain},  // a stored hyphenation point may be absent
      {{u"ab--c"}, u"abc", Match::StoredHyphen},
      {{u"ab--c"}, u"ab-c", Match::StoredHyphen},
      {{u"ab--c"}, u"ab--c", Match::Plain},
      // Two missing real hyphens must not add up to a plain result.
      {{u"a--b--c"}, u"abc", Match::StoredHyphen},
      {{u"a--b--c"}, u"a--b--c", Match::Plain},
      // A plain path wins over a marked one found first.
      {{u"ab--c", u"abc"}, u"abc", Match::Plain},
      // The first letter's entry decides; the rest under another letter is not seen.
      {{u"bc"}, u"abc", Match::None},
      {{u"bc"}, u"bc", Match::Plain},
      {{u"Bc"}, u"Bc", Match::Plain},  // outside a to z from the root
  };
  for (const MatchCase& c : cases) {
    context.callListCount = 0;
    MainLexicon& lexicon = Lexicon(c.stored);
    EXPECT_EQ(Classify(Verify(lexicon, c.word)), c.expected)
        << std::string(c.word.begin(), c.word.end()) << " against " << std::string(c.stored[0].begin(), c.stored[0].end());
  }
}

TEST_F(TrieWalks, TolerantWalkSpellsTheStoredForm) {
  struct LookupCase {
    std::vector<std::u16string> stored;
    std::u16string word;
    std::u16string form;
  };
  const LookupCase cases[] = {
      {{u"abc"}, u"abc", u"abc"},
      {{u"abc"}, u"Abc", u"abc"},
      {{u"abc"}, u"ABC", u"abc"},
      {{u"ab-c"}, u"ABC", u"ab-c"},
      {{u"ab--c"}, u"abc", u"ab--c"},
      {{u"abc"}, u"ab-c", u"abc"},  // the word's hyphen that the lexicon lacks is dropped
      {{u"abc", u"ab-c"}, u"abc", u"abc"},  // letter by letter wins over a stored hyphen
      {{u"Abc", u"abc"}, u"abc", u"Abc"},   // the upper-case form where the lexicon has it
      {{u"x\u00FF"}, u"X\u0178", u"x\u00FF"},  // U+0178 sorts after its lower case
      {{u"x\u0178"}, u"x\u00FF", u"x\u0178"},
      {{u"abc"}, u"abd", u"<none>"},
      // A word end inside the word that begins no compound leaves the
      // letter and the stored hyphen below it, in that order.
      {{u"ab", u"ab-c", u"abc"}, u"abc", u"abc"},
      {{u"ab", u"abcx", u"ab-cd"}, u"abcd", u"ab-cd"},
      {{u"ab", u"ab-cd"}, u"ABCD", u"ab-cd"},
  };
  for (const LookupCase& c : cases) {
    context.callListCount = 0;
    MainLexicon& lexicon = Lexicon(c.stored);
    EXPECT_EQ(Lookup(lexicon, c.word), c.form) << std::string(c.word.begin(), c.word.end());
  }
}

TEST_F(TrieWalks, EmptyTrieFindsNothing) {
  MainLexicon& lexicon = AddToCallList(std::make_unique<MainLexicon>());
  ASSERT_EQ(LoadInto(lexicon, lexiconFiles::ValidFile(0x143B)), ResultOk);
  EXPECT_EQ(Verify(lexicon, u"abc"), 0u);
  EXPECT_EQ(Lookup(lexicon, u"abc"), u"<none>");
}

// A long run of stored hyphens is walked through, and a stored form that
// fills the 200-unit buffer exactly still comes out whole.
TEST_F(TrieWalks, LongStoredFormsStayInsideTheBuffer) {
  const std::u16string longForm = u"a" + std::u16string(196, u'-') + u"bc";  // 199 units
  MainLexicon& lexicon = Lexicon({longForm});
  EXPECT_EQ(Classify(Verify(lexicon, u"abc")), Match::StoredHyphen);
  EXPECT_EQ(Lookup(lexicon, u"ABC"), longForm);
}

// A compound whose joined stored form needs more than 200 units is not
// found by the tolerant walk, and nothing is written past the buffer.
TEST_F(TrieWalks, CompoundFormLongerThanTheBufferIsNotWritten) {
  const std::u16string first = std::u16string(120, u'k');
  const std::u16string second = std::u16string(120, u'm');
  MainLexicon& lexicon = AddLexicon({{first, "NnB"}, {second, "NE"}});
  std::vector<char16_t> buffer(storedFormUnits + 16, u'#');
  SetWord(first + second);
  EXPECT_EQ(Verifier(context).LookupStoredForm(lexicon, context.word, buffer.data()), 0u);
  for (size_t i = storedFormUnits; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], u'#') << i;
  EXPECT_EQ(context.formEnd, nullptr);
  EXPECT_EQ(context.partCount, 0);
}

// The walks against their plain recursion, on random small lexicons of a
// few letters and hyphens whose words begin, continue, attach to and end
// compounds, and random words: the same answer, the same abort flag and
// the same stored form, every time.
TEST_F(TrieWalks, AnswerAsThePlainRecursionOnRandomLexicons) {
  std::mt19937 random(20261216);
  const std::u16string units = u"abc-A";
  const std::vector<std::string> entries = {"WI",  "NnB",    "NE",      "NnO",   "Nn+/VtE", "NnI",
                                            "VtI", "Nn-/JtI", "NeE/!",  "NnB/!", "WI/!",    "NnE/="};
  auto randomForm = [&](size_t longest) {
    std::u16string form;
    const size_t length = 1 + random() % longest;
    for (size_t i = 0; i < length; ++i) form += units[random() % units.size()];
    return form;
  };
  int compared = 0;
  for (int round = 0; round < 1000; ++round) {
    std::vector<std::u16string> allForms;
    context.callListCount = 0;
    context.listedCount = 0;
    context.attachClasses = 0;
    const int lexiconCount = 1 + static_cast<int>(random() % 2);
    for (int l = 0; l < lexiconCount; ++l) {
      std::set<std::u16string> forms;
      std::vector<FlaggedWord> words;
      const size_t wordCount = 2 + random() % 10;
      while (words.size() < wordCount) {
        std::u16string form = randomForm(6);
        if (form.front() == u'-' || form.back() == u'-' || !forms.insert(form).second) continue;
        words.push_back({form, entries[random() % entries.size()]});
        allForms.push_back(form);
      }
      AddLexicon(words);
    }
    MainLexicon& first = static_cast<MainLexicon&>(*context.callList[0]);
    for (int w = 0; w < 40; ++w) {
      // Mostly stored words one after another, often with a hyphen added,
      // dropped or doubled, or a unit changed; now and then anything.
      std::u16string word;
      if (random() % 4 == 0) {
        word = randomForm(10);
      } else {
        for (size_t parts = 1 + random() % 3; parts > 0; --parts) word += allForms[random() % allForms.size()];
        const size_t at = random() % word.size();
        switch (random() % 5) {
          case 0: word.insert(at, 1, u'-'); break;
          case 1: if (word[at] == u'-') word.erase(at, 1); break;
          case 2: if (word[at] == u'-') word.insert(at, 1, u'-'); break;
          case 3: word[at] = units[random() % units.size()]; break;
          default: break;
        }
        if (word.size() > 60) word.resize(60);
      }
      SCOPED_TRACE(testing::Message() << "round " << round << ", word " << std::string(word.begin(), word.end()));
      context.admitMarked = random() % 2;
      SetWord(word);
      context.compoundAbort = 0;
      const uint32_t expected = referenceWalks::Verify(first, context.word, context);
      const uint32_t expectedAbort = context.compoundAbort;
      context.compoundAbort = 0;
      EXPECT_EQ(Verifier(context).Verify(first, context.word), expected);
      EXPECT_EQ(context.compoundAbort, expectedAbort);

      char16_t expectedForm[storedFormUnits + 1] = {};
      const uint32_t found = referenceWalks::Lookup(first, context.word, context, expectedForm);
      context.candidate[0] = 0;
      EXPECT_EQ(Verifier(context).LookupStoredForm(first, context.word, context.candidate), found);
      if (found != 0) {
        EXPECT_EQ(std::u16string(context.candidate), std::u16string(expectedForm));
      }
      EXPECT_EQ(context.partCount, 0);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 1000 * 40);
}

// A stored word with a real hyphen after each of its first letters makes
// both walks branch at every hyphen: the word's hyphen may meet the stored
// one or be passed over, and a stored one may be passed over in turn. A
// walk must not try every combination again below each branch, or a near
// miss of 40 letters would take days. Only the tests' timeout bounds these.
class HyphenatedChains : public TrieWalks {
 protected:
  // One word under the root: letters a, b, c, ... with "--" behind each of
  // the first `hyphens`; analysis "WI". Written item by item, since the
  // lexicon tools hold stored forms to 199 units.
  MainLexicon& Chain(size_t letters, size_t hyphens) {
    trieStreams::Items items;
    items.Node(u'+');
    size_t open = 1;
    for (size_t i = 0; i < letters; ++i) {
      items.Node(Letter(i));
      ++open;
      if (i < hyphens) {
        items.Node(u'-').Node(u'-');
        open += 2;
      }
    }
    items.Terminal(0).End(open + 1);
    const Bytes flags = {0, 1, 0x00, 0x00, 0x05, 0x01, 0, 0, 0, 0};  // one entry: WI
    const Bytes section = trieStreams::Section(static_cast<uint32_t>(open + 1), items.bytes, flags);
    auto lexicon = std::make_unique<MainLexicon>();
    EXPECT_EQ(LoadInto(*lexicon, WriteLexiconFile(lexiconFiles::HeaderFor(0x143B),
                                                  lexiconFiles::RequiredSections(section))),
              ResultOk);
    return AddToCallList(std::move(lexicon));
  }
  static char16_t Letter(size_t i) { return static_cast<char16_t>(u'a' + i % 26); }
  // The word in the engine's form: a real hyphen is "--".
  static std::u16string Word(size_t letters, size_t hyphens, bool upper = false, bool missLast = false) {
    std::u16string word;
    for (size_t i = 0; i < letters; ++i) {
      char16_t letter = Letter(i);
      if (missLast && i + 1 == letters) letter = letter == u'z' ? u'y' : static_cast<char16_t>(letter + 1);
      word += upper ? static_cast<char16_t>(letter - u'a' + u'A') : letter;
      if (i < hyphens) word += u"--";
    }
    return word;
  }
};

TEST_F(HyphenatedChains, MatchAndTolerantWalksStayPolynomial) {
  struct Case {
    size_t letters, hyphens;
  };
  // 190 letters take 32 real hyphens within the 256 nodes of a path.
  for (const Case c : {Case{40, 39}, Case{190, 32}}) {
    SCOPED_TRACE(testing::Message() << c.letters << " letters");
    context.callListCount = 0;
    MainLexicon& lexicon = Chain(c.letters, c.hyphens);
    EXPECT_EQ(Classify(Verify(lexicon, Word(c.letters, c.hyphens))), Match::Plain);
    EXPECT_EQ(Classify(Verify(lexicon, Word(c.letters, c.hyphens, false, true))), Match::None);
    EXPECT_EQ(Classify(Verify(lexicon, Word(c.letters, 0))), Match::StoredHyphen);
    EXPECT_EQ(Classify(Verify(lexicon, Word(c.letters, 0, false, true))), Match::None);
    // The tolerant walk, which also tries both cases of every letter.
    const std::u16string upper = Word(c.letters, c.hyphens, true);
    const bool fits = Word(c.letters, c.hyphens).size() < storedFormUnits;
    EXPECT_EQ(Lookup(lexicon, upper), fits ? Word(c.letters, c.hyphens) : u"<none>");
    EXPECT_EQ(Lookup(lexicon, Word(c.letters, c.hyphens, true, true)), u"<none>");
  }
}

// The same chains as parts of compounds: every prefix ending at a letter is
// also a first part, so the compound callback starts a walk of the rest at
// each of them, along every hyphen path.
TEST_F(HyphenatedChains, CompoundPartsAlongHyphenatedWordsStayPolynomial) {
  constexpr size_t letters = 40;
  std::vector<FlaggedWord> words;
  std::u16string prefix;
  for (size_t i = 0; i < letters; ++i) {
    prefix += Letter(i);
    words.push_back({prefix, "NnB"});
    prefix += u"--";
  }
  words.push_back({u"zz", "NE"});
  MainLexicon& lexicon = AddLexicon(words);
  EXPECT_EQ(Classify(Verify(lexicon, Word(letters, letters - 1) + u"zz")), Match::Plain);
  EXPECT_EQ(Classify(Verify(lexicon, Word(6, 5) + u"zz")), Match::Plain);
  // Misses that leave no path untried.
  EXPECT_EQ(Classify(Verify(lexicon, Word(letters, letters - 1) + u"zy")), Match::None);
  EXPECT_EQ(Classify(Verify(lexicon, Word(letters, letters - 1, false, true))), Match::None);
  EXPECT_EQ(Lookup(lexicon, Word(letters, letters - 1, true) + u"ZY"), u"<none>");
}

// Checked against the plain recursion, answer, abort flag and accepted
// analyses alike.
class TrieWalkMarks : public WalkTest {
 protected:
  struct Outcome {
    uint32_t answer;
    uint32_t abort;
    std::vector<uint32_t> analyses;
    bool operator==(const Outcome&) const = default;
  };
  Outcome Taken(uint32_t answer) {
    Outcome o{answer, context.compoundAbort, {}};
    if (answer != 0)
      for (int32_t i = 0; i < context.analyses.listCount; ++i) o.analyses.push_back(context.analyses.listEntries[i].code);
    return o;
  }
  Outcome Engine(MainLexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    context.compoundAbort = 0;
    context.analyses.listCount = 0;
    return Taken(Verifier(context).Verify(lexicon, context.word));
  }
  Outcome Reference(MainLexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    context.compoundAbort = 0;
    context.analyses.listCount = 0;
    return Taken(referenceWalks::Verify(lexicon, context.word, context));
  }
};

TEST_F(TrieWalkMarks, ApostropheBesideHyphenAndWordEnd) {
  MainLexicon& lexicon = AddLexicon({{u"ab"}, {u"ab'c"}, {u"ab--c"}, {u"abd"}, {u"a'b"}, {u"ab,d"}, {u"xy'z"}});
  const std::u16string words[] = {u"ab",   u"ab'c", u"abc",  u"ab--c", u"ab-c", u"abd",  u"ab'd", u"a'b",
                                  u"ab,d", u"ab'",  u"xy'z", u"xyz",   u"xy'",  u"ab'c'", u"ab''c"};
  for (const std::u16string& word : words) {
    SCOPED_TRACE(std::string(word.begin(), word.end()));
    EXPECT_EQ(Engine(lexicon, word), Reference(lexicon, word));
  }
  EXPECT_NE(Engine(lexicon, u"ab'c").answer, 0u);
  EXPECT_EQ(Engine(lexicon, u"ab'd").answer, 0u);
}

TEST_F(TrieWalkMarks, AnswerAsThePlainRecursionOnRandomLexicons) {
  std::mt19937 random(20261217);
  const std::u16string units = u"ab'c-,A";
  const std::vector<std::string> entries = {"WI", "NnB", "NE", "Nn+/VtE", "NnI", "VtI", "NeE/!", "WI/!", "NnE/="};
  auto randomForm = [&](size_t longest) {
    std::u16string form;
    const size_t length = 1 + random() % longest;
    for (size_t i = 0; i < length; ++i) form += units[random() % units.size()];
    return form;
  };
  for (int round = 0; round < 500; ++round) {
    context.callListCount = 0;
    context.listedCount = 0;
    context.attachClasses = 0;
    std::set<std::u16string> forms;
    std::vector<FlaggedWord> words;
    std::vector<std::u16string> allForms;
    const size_t wordCount = 2 + random() % 12;
    while (words.size() < wordCount) {
      std::u16string form = randomForm(7);
      if (form.front() == u'-' || form.back() == u'-' || !forms.insert(form).second) continue;
      words.push_back({form, entries[random() % entries.size()]});
      allForms.push_back(form);
    }
    MainLexicon& lexicon = AddLexicon(words);
    for (int w = 0; w < 40; ++w) {
      std::u16string word;
      if (random() % 4 == 0) {
        word = randomForm(10);
      } else {
        for (size_t parts = 1 + random() % 2; parts > 0; --parts) word += allForms[random() % allForms.size()];
        const size_t at = random() % word.size();
        switch (random() % 4) {
          case 0: word.insert(at, 1, u'\''); break;
          case 1: if (word.size() > 1) word.erase(at, 1); break;
          case 2: word[at] = units[random() % units.size()]; break;
          default: break;
        }
      }
      SCOPED_TRACE(testing::Message() << "round " << round << ", word " << std::string(word.begin(), word.end()));
      context.admitMarked = random() % 2;
      EXPECT_EQ(Engine(lexicon, word), Reference(lexicon, word));
    }
  }
}

}  // namespace
