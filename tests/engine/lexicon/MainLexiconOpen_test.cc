// Opening a main lexicon through the engine object: SpellEngine::OpenLex
// with type 4, the language rules of the build under test (this file is
// compiled into a test program of each language), the outputs written on
// success and on failure, and the main lexicon's own answers.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/BuildLanguage.h"
#include "engine/InterfaceRecords.h"
#include "tests/engine/EngineUnderTest.h"
#include "engine/lexicon/MainLexicon.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/lexicon/MainLexiconTest.h"

namespace {

using namespace lexiconFiles;

class MainLexiconOpenTest : public MainLexiconTest {
 protected:
  void SetUp() override {
    MainLexiconTest::SetUp();
    ASSERT_EQ(engine.Init(&InterfaceVersion), ResultOk);
    path = Put(ValidFile(BuildLanguage));
  }
  void TearDown() override {
    EXPECT_EQ(engine.Terminate(0), ResultOk);
    MainLexiconTest::TearDown();
  }

  struct Open {
    ResultCode result;
    LexiconOpenOut out;
  };

  // An open with every output field preset to a pattern, so that what was
  // written and what was left alone both show.
  Open OpenMain(const std::u16string& file, uint32_t expected) {
    LexiconOpenIn in{};
    in.path = file.c_str();
    in.lexiconType = LexiconTypeMain;
    in.language = expected;
    in.createIfMissing = 1;
    Open open{};
    std::memset(&open.out, 0xCC, sizeof open.out);
    open.out.noticeBuffer = nullptr;
    open.out.noticeCapacity = 0;
    open.result = engine.OpenLex(in, open.out);
    return open;
  }

  int OpenCount() const {
    int count = 0;
    for (int32_t slot = 0; slot < engine.LexiconTableSize(); ++slot) count += engine.LexiconAt(slot) != nullptr;
    return count;
  }

  EngineUnderTest engine;
  std::u16string path;
};

constexpr uint32_t untouched = 0xCCCCCCCC;

TEST_F(MainLexiconOpenTest, TheFirstMainLexiconTakesHandleFourReadOnly) {
  const Open open = OpenMain(path, LanguageAny);
  ASSERT_EQ(open.result, ResultOk);
  EXPECT_EQ(open.out.lexicon, 4);
  EXPECT_EQ(open.out.readOnly, 1u);
  EXPECT_EQ(open.out.reserved, 0u);
  // A 16-bit store: the high half keeps what the caller put there.
  EXPECT_EQ(open.out.language, (untouched & 0xFFFF0000u) | BuildLanguage);
  EXPECT_EQ(OpenCount(), 4);
}

TEST_F(MainLexiconOpenTest, AMainLexiconAnswersAsTheFamilySays) {
  ASSERT_EQ(OpenMain(path, LanguageAny).result, ResultOk);
  Lexicon* lexicon = engine.LexiconAt(4);
  ASSERT_NE(lexicon, nullptr);
  EXPECT_NE(dynamic_cast<MainLexicon*>(lexicon), nullptr);
  EXPECT_EQ(lexicon->GetKind(), 1u);
  EXPECT_EQ(lexicon->IsMainLexicon(), 1u);
  EXPECT_EQ(lexicon->IsFileBacked(), 0u);
  EXPECT_TRUE(lexicon->IsReadOnly());
  EXPECT_EQ(lexicon->GetLanguage(), BuildLanguage);
  EXPECT_EQ(lexicon->Flush(), ResultOk);
  EXPECT_EQ(lexicon->AddEntry(u"word"), ResultBadArgument);
  EXPECT_EQ(lexicon->DeleteEntry(u"word"), ResultBadArgument);
  EXPECT_EQ(lexicon->Clear(), ResultBadArgument);
  char16_t buffer[8] = {};
  EXPECT_FALSE(lexicon->GetReplacement(buffer, 8, nullptr, 0));
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(MainLexiconOpenTest, ANewMainLexiconIsEmptyUntilLoaded) {
  MainLexicon lexicon;
  EXPECT_EQ(lexicon.GetLanguage(), 0u);
  EXPECT_TRUE(lexicon.Trie().IsEmpty());
  EXPECT_EQ(lexicon.Rules().InitialState(), &emptyRuleState);
  EXPECT_EQ(lexicon.Flags().Count(), 0);
  EXPECT_FALSE(lexicon.HoldsFile());
}

TEST_F(MainLexiconOpenTest, TheLanguageRulesOfTheBuild) {
  const uint16_t otherSami = BuildLanguage == LanguageNorthern ? LanguageLuleSweden : LanguageNorthern;
  struct Rule {
    uint32_t expected;
    bool accepted;
  };
  const Rule rules[] = {
      {LanguageAny, true},
      {BuildLanguage, true},
      {0xABCD0000u | BuildLanguage, true},  // the high half is ignored
      {0x0000FFFFu | 0x12340000u, true},
      {LanguageLuleNorway, AcceptsLuleNorway},
      {otherSami, false},
      {0, false},  // no wildcard for a main lexicon
      {0x0409, false},
      {0xFFFE, false},
  };
  for (const Rule& rule : rules) {
    const Open open = OpenMain(path, rule.expected);
    if (rule.accepted) {
      EXPECT_EQ(open.result, ResultOk) << std::hex << rule.expected;
      EXPECT_GT(open.out.lexicon, 3) << std::hex << rule.expected;
      EXPECT_EQ(open.out.readOnly, 1u);
      EXPECT_EQ(engine.CloseLex(open.out.lexicon, 0), ResultOk);
    } else {
      EXPECT_EQ(open.result, ResultLanguageMismatch) << std::hex << rule.expected;
      EXPECT_EQ(open.out.lexicon, -1);
      // The language was written before the test refused it.
      EXPECT_EQ(open.out.language & 0xFFFF, BuildLanguage);
      EXPECT_EQ(open.out.readOnly, untouched);
      EXPECT_EQ(OpenCount(), 3);
    }
    EXPECT_EQ(engine.ExpectedLanguage(), rule.expected & 0xFFFF);
  }
  EXPECT_EQ(AcceptsLuleNorway, BuildLanguage == LanguageLuleSweden);
}

TEST_F(MainLexiconOpenTest, FileErrorsPassThroughAndRegisterNothing) {
  const std::u16string otherBuild =
      Put(ValidFile(BuildLanguage == LanguageNorthern ? LanguageLuleSweden : LanguageNorthern), "other.lex");
  const std::u16string missing = folder.Wide("absent.lex");
  const std::u16string tooShort = Put(Bytes(10, 0), "short.lex");
  const std::u16string wrongMagic = Put(Bytes(200, 0x55), "magic.lex");
  struct Failure {
    const std::u16string& file;
    ResultCode expected;
  };
  for (const Failure& failure : {Failure{missing, ResultLexiconOpenFailed}, Failure{tooShort, ResultLexiconReadError},
                                 Failure{wrongMagic, ResultBadLexiconFile},
                                 Failure{otherBuild, ResultLanguageMismatch}}) {
    const Open open = OpenMain(failure.file, LanguageAny);
    EXPECT_EQ(open.result, failure.expected);
    EXPECT_EQ(open.out.lexicon, -1);
    // Nothing was loaded: neither language nor read-only flag is written.
    EXPECT_EQ(open.out.language, untouched);
    EXPECT_EQ(open.out.readOnly, untouched);
    EXPECT_EQ(OpenCount(), 3);
  }
  // Then a sound file still gets the first free handle.
  EXPECT_EQ(OpenMain(path, LanguageAny).out.lexicon, 4);
}

TEST_F(MainLexiconOpenTest, AnEmptyPathIsRefusedBeforeTheLock) {
  const Open open = OpenMain(u"", LanguageAny);
  EXPECT_EQ(open.result, ResultBadArgument);
  EXPECT_EQ(open.out.lexicon, -1);
}

// Memory running out at each allocation of an open in turn: the open fails
// (1, or the file cannot be opened, or an exception that the export frame
// turns into 2), registers nothing and leaves the handle at -1, until there
// is enough and it succeeds with handle 4 (which needs a fifth slot).
TEST_F(MainLexiconOpenTest, RunningOutOfMemoryRegistersNothing) {
  bool succeeded = false;
  for (long allowed = 0; allowed < 200 && !succeeded; ++allowed) {
    Open open{ResultOutOfMemory, {}};
    try {
      testing_memory::AllocationLimit limit(allowed);
      open = OpenMain(path, LanguageAny);
    } catch (const std::bad_alloc&) {
      open.out.lexicon = -1;
    }
    if (open.result == ResultOk) {
      EXPECT_EQ(open.out.lexicon, 4) << allowed;
      succeeded = true;
      continue;
    }
    EXPECT_TRUE(open.result == ResultOutOfMemory || open.result == ResultLexiconOpenFailed) << allowed;
    EXPECT_EQ(open.out.lexicon, -1) << allowed;
    EXPECT_EQ(OpenCount(), 3) << allowed;
  }
  EXPECT_TRUE(succeeded);
}

TEST_F(MainLexiconOpenTest, HandlesOfClosedMainLexiconsAreReused) {
  EXPECT_EQ(OpenMain(path, LanguageAny).out.lexicon, 4);
  EXPECT_EQ(OpenMain(path, LanguageAny).out.lexicon, 5);
  EXPECT_EQ(engine.CloseLex(4, 0), ResultOk);
  EXPECT_EQ(engine.CloseLex(4, 0), ResultBadLexiconId);
  EXPECT_EQ(OpenMain(path, LanguageAny).out.lexicon, 4);
  EXPECT_EQ(OpenMain(path, LanguageAny).out.lexicon, 6);
  // A main lexicon never stops Terminate: its flush has nothing to write.
}

}  // namespace
