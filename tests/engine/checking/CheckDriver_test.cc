// SpellEngine::HyphenateWord, as the hyphenator asks it: the stored form of
// the word from the open lexicons, with U+00AD at every permitted break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BuildLanguage.h"
#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"
#include "tests/engine/lexicon/MainLexiconTest.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"

namespace {

class DictionaryHyphenationTest : public MainLexiconTest {
 protected:
  void SetUp() override {
    MainLexiconTest::SetUp();
    const uint32_t version = InterfaceVersion;
    ASSERT_EQ(engine.Init(&version), ResultOk);
  }
  void TearDown() override {
    EXPECT_EQ(engine.Terminate(0), ResultOk);
    MainLexiconTest::TearDown();
  }

  // Writes the words as a compiled lexicon file and opens it in the engine. The counter gives each
  // call its own file name (main1.lex, main2.lex, …), so a second call in the same test does not
  // overwrite the first file.
  void OpenMain(const std::vector<FlaggedWord>& words) {
    const std::u16string path =
        Put(WriteLexiconFile(lexiconFiles::HeaderFor(BuildLanguage),
                             lexiconFiles::RequiredSections(FlaggedWordTrie(words))),
            "main" + std::to_string(++opened) + ".lex");
    LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    ASSERT_EQ(engine.OpenLex(in, out), ResultOk);
  }

  struct Answer {
    HyphenationAnswer answer;
    std::u16string form;  // up to the first zero
    std::vector<char16_t> buffer;
    // Not found, and no failure: the caller's patterns decide.
    bool NotFound() const { return answer.result == ResultOk && !answer.found; }
  };
  // The buffer is filled with '#' and has 4 units more than the capacity passed to the engine. Any
  // unit written past the capacity, or written at all when the call should leave the buffer alone,
  // stays visible to the checks.
  Answer Hyphenate(const std::u16string& word, uint32_t capacity = 512, const LexiconsInForce* inForce = nullptr) {
    Answer answer;
    answer.buffer.assign(capacity + 4, u'#');
    answer.answer = engine.HyphenateWord(word.c_str(), static_cast<uint32_t>(word.size()), answer.buffer.data(),
                                         capacity, inForce);
    // The copy stops at a zero or at an untouched '#', so a buffer the engine never wrote gives an
    // empty form.
    for (size_t i = 0; i < capacity && answer.buffer[i] != u'#' && answer.buffer[i] != 0; ++i)
      answer.form += answer.buffer[i];
    return answer;
  }

  SpellEngine engine;
  int opened = 0;
};

TEST_F(DictionaryHyphenationTest, StoredFormsComeBackWithTheirBreaks) {
  OpenMain({{u"ki-la"}, {u"e--mail"}, {u"guolle", "NnB"}, {u"bivdu", "NE"}, {u"Sabme"}});
  struct Case {
    const char16_t* word;
    bool found;
    std::u16string form;
  };
  const Case cases[] = {
      {u"kila", true, u"ki\u00ADla"},
      {u"KILA", true, u"ki\u00ADla"},     // the lexicon's case
      {u"e-mail", true, u"e-mail"},       // a real hyphen stays one
      {u"guollebivdu", true, u"guolle\u00ADbivdu"},  // a compound's junction
      {u"sabme", true, u"Sabme"},
      {u"kilu", false, u""},
      {u"  kila", true, u"ki\u00ADla"},   // separators before the word
  };
  // Each char16_t is narrowed to char for the trace, which reads correctly because every case word
  // is ASCII.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word)));
    // Every case uses the default capacity of 512 and no LexiconsInForce, so only the word decides
    // the answer.
    const Answer answer = Hyphenate(c.word);
    EXPECT_EQ(answer.answer.result, ResultOk);
    EXPECT_EQ(answer.answer.found, c.found);
    EXPECT_EQ(answer.form, c.form);
  }
}

TEST_F(DictionaryHyphenationTest, TheBufferAndTheWordHaveTheirLimits) {
  OpenMain({{u"ki-la"}});
  // "ki", U+00AD, "la" and a zero need 6 units and the list's end mark one more.
  const Answer fits = Hyphenate(u"kila", 7);
  EXPECT_EQ(fits.answer.result, ResultOk);
  EXPECT_TRUE(fits.answer.found);
  EXPECT_EQ(fits.form, u"ki\u00ADla");
  // With one unit too few, the answer is "not found" rather than an error. The loop below checks
  // every unit, including the 4 past the capacity, to show the engine wrote nothing.
  const Answer tight = Hyphenate(u"kila", 6);
  EXPECT_TRUE(tight.NotFound());
  for (size_t i = 0; i < tight.buffer.size(); ++i) ASSERT_EQ(tight.buffer[i], u'#') << i;
  // A 200-unit word and an empty word are both answered as "not found", not as failures.
  EXPECT_TRUE(Hyphenate(std::u16string(200, u'k')).NotFound());
  EXPECT_TRUE(Hyphenate(u"").NotFound());
}

TEST_F(DictionaryHyphenationTest, ACallerWhoseLexiconsAreNoLongerInForceIsRefusedUnderTheLock) {
  OpenMain({{u"ki-la"}});
  // Holds() returns only the flag given to the constructor, so one stub can play both a caller
  // whose lexicons are in force and one whose lexicons are not.
  struct Answering final : LexiconsInForce {
    explicit Answering(bool holds) : holds(holds) {}
    bool Holds() const override { return holds; }
    bool holds;
  };
  const Answering inForce(true);
  EXPECT_EQ(Hyphenate(u"kila", 512, &inForce).form, u"ki\u00ADla");
  const Answering closed(false);
  const Answer refused = Hyphenate(u"kila", 512, &closed);
  // A refusal is an error result, and the buffer stays untouched, just as in the too-small case.
  EXPECT_EQ(refused.answer.result, ResultBadLexiconId);
  EXPECT_FALSE(refused.answer.found);
  for (size_t i = 0; i < refused.buffer.size(); ++i) ASSERT_EQ(refused.buffer[i], u'#') << i;
}

TEST_F(DictionaryHyphenationTest, WithoutAMainLexiconNothingIsFound) {
  // No lexicon is opened here, yet the result is still ResultOk; only found is false.
  EXPECT_TRUE(Hyphenate(u"kila").NotFound());
}

}  // namespace
