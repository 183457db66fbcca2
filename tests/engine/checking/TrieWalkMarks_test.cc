// The match walk over child lists that hold marks sorting below the hyphen
// (the apostrophe, the comma) beside stored hyphens, word ends and letters:
// its fast descent passes the marks and leaves to the general path only
// where a hyphen can be passed over. Checked against the plain recursion,
// answer, abort flag and accepted analyses alike.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/checking/Verifier.h"
#include "tests/engine/checking/ReferenceWalks.h"
#include "tests/engine/checking/WalkLexicons.h"

namespace {

// Runs one word through the engine's Verifier and through the plain recursion on the same context,
// so the two can be compared field by field.
class TrieWalkMarks : public WalkTest {
 protected:
  // Holds everything the comparison covers; the defaulted == lets one EXPECT_EQ compare the
  // answer, the abort flag and the list of analysis codes together.
  struct Outcome {
    uint32_t answer;
    uint32_t abort;
    std::vector<uint32_t> analyses;
    bool operator==(const Outcome&) const = default;
  };
  // Reads the abort flag and the analyses from the context straight after a walk; analyses are
  // gathered only for a nonzero answer, so entries left in the list by a rejected word are not
  // compared.
  Outcome Taken(uint32_t answer) {
    Outcome o{answer, context.compoundAbort, {}};
    if (answer != 0)
      for (int32_t i = 0; i < context.analyses.listCount; ++i) o.analyses.push_back(context.analyses.listEntries[i].code);
    return o;
  }
  Outcome Engine(MainLexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    // Both walks share the context, so the abort flag and the analysis count are cleared first;
    // otherwise the second walk would see what the first one left.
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
  // The stored "ab'c" is accepted, while "ab'd" is rejected even though "abd" and "ab,d" are
  // stored.
  EXPECT_NE(Engine(lexicon, u"ab'c").answer, 0u);
  EXPECT_EQ(Engine(lexicon, u"ab'd").answer, 0u);
}

TEST_F(TrieWalkMarks, AnswerAsThePlainRecursionOnRandomLexicons) {
  // A fixed seed, so any failing round and word can be run again.
  std::mt19937 random(20261217);
  // Beside letters and an uppercase unit, the apostrophe, the hyphen and the comma appear often
  // enough to meet in child lists.
  const std::u16string units = u"ab'c-,A";
  const std::vector<std::string> entries = {"WI", "NnB", "NE", "Nn+/VtE", "NnI", "VtI", "NeE/!", "WI/!", "NnE/="};
  auto randomForm = [&](size_t longest) {
    std::u16string form;
    const size_t length = 1 + random() % longest;
    for (size_t i = 0; i < length; ++i) form += units[random() % units.size()];
    return form;
  };
  for (int round = 0; round < 500; ++round) {
    // Clears the call list and the context's counts, so that each round's new lexicon is the only
    // one walked.
    context.callListCount = 0;
    context.listedCount = 0;
    context.attachClasses = 0;
    std::set<std::u16string> forms;
    std::vector<FlaggedWord> words;
    std::vector<std::u16string> allForms;
    const size_t wordCount = 2 + random() % 12;
    while (words.size() < wordCount) {
      std::u16string form = randomForm(7);
      // Forms that begin or end with a hyphen, and repeated forms (insert reports false), are
      // drawn again.
      if (form.front() == u'-' || form.back() == u'-' || !forms.insert(form).second) continue;
      words.push_back({form, entries[random() % entries.size()]});
      allForms.push_back(form);
    }
    MainLexicon& lexicon = AddLexicon(words);
    for (int w = 0; w < 40; ++w) {
      std::u16string word;
      // One word in four is random; the others join one or two stored forms, then insert an
      // apostrophe, drop a unit (never the only one), change a unit or stay as they are.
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
      // Both settings of admitMarked are compared, chosen at random for each word.
      context.admitMarked = random() % 2;
      EXPECT_EQ(Engine(lexicon, word), Reference(lexicon, word));
    }
  }
}

}  // namespace
