// Opening and closing hyphenation lexicons: the argument checks, the ids,
// one dictionary per instance through re-opens, refused and failed opens,
// and where the dictionary of a pattern file is looked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/exports/HyphenatorSession.h"
#include "tests/support/MappedPages.h"

namespace {

// Each pattern set breaks "kalla" in its own place.
const std::string patternsA = "[patterns]\nl1l\n";
// A's l1l breaks "kalla" between the two l's, giving kal-la. B's 1ll breaks before them, giving
// ka-lla.
const std::string patternsB = "[patterns]\n1ll\n";

class HyphenatorOpenClose : public HyphenatorSession {};

TEST_F(HyphenatorOpenClose, ArgumentChecksInTheirOrder) {
  const std::u16string path = PutLexicon(patternsA, {{u"ka-la"}});
  MappedPages pages({MappedPages::Access::None, MappedPages::Access::ReadOnly});
  char16_t notice[8];
  // A path of 1,024 units is refused. The end of the test shows that 1,023 units get past the
  // checks.
  const std::u16string longPath(1024, u'a');
  const std::u16string empty;
  struct Case {
    const char* what;
    bool nullIn = false, nullOut = false, unreadableIn = false, readOnlyOut = false;
    uint32_t capacity = 0;
    bool noticeGiven = false, readOnlyNotice = false;
    // Type 4 is the type that every successful open here uses. Types 2 and 3 are refused as
    // Unsupported.
    uint32_t type = 4;
    int32_t instanceDelta = 0;
    const char16_t* path = nullptr;
    bool unreadablePath = false;
    uint32_t result;
  };
  // The cases with two faults fix the order. A too-large capacity wins over type 2, type 2 wins
  // over a bad instance id, and a bad id wins over the missing path. So the capacity is checked
  // before the type, the type before the id, and the id before the path.
  const Case cases[] = {
      {.what = "no output", .nullOut = true, .result = ResultBadArgument},
      {.what = "no input", .nullIn = true, .result = ResultBadArgument},
      {.what = "input unreadable", .unreadableIn = true, .result = ResultBadArgument},
      {.what = "output read-only", .readOnlyOut = true, .result = ResultBadArgument},
      {.what = "capacity too large", .capacity = 0x800001, .noticeGiven = true, .type = 2,
       .result = ResultBadArgument},
      {.what = "a speller's main lexicon", .type = 2, .instanceDelta = 30, .result = ResultUnsupported},
      {.what = "a user list", .type = 3, .result = ResultUnsupported},
      {.what = "bad id before the path", .instanceDelta = 30, .result = 0x00810002},
      {.what = "no path", .result = ResultBadArgument},
      {.what = "empty path", .path = empty.c_str(), .result = ResultBadArgument},
      {.what = "path unreadable", .unreadablePath = true, .result = ResultBadArgument},
      {.what = "1,024 units", .path = longPath.c_str(), .result = ResultBadArgument},
      {.what = "capacity without buffer", .capacity = 4, .path = path.c_str(), .result = ResultBadArgument},
      {.what = "notice read-only", .capacity = 4, .readOnlyNotice = true, .path = path.c_str(),
       .result = ResultBadArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LexiconOpenIn in{c.path, 0, c.type, 0xFFFF};
    if (c.unreadablePath) in.path = pages.As<char16_t>(0);
    // The 0x7777 in the lexicon field shows that no refused open writes an id.
    LexiconOpenOut out{nullptr, 0x7777, c.capacity, 0x5555, 0x5555, 0x5555};
    if (c.noticeGiven) out.noticeBuffer = notice;
    if (c.readOnlyNotice) out.noticeBuffer = pages.As<char16_t>(1);
    const LexiconOpenIn* input = c.nullIn ? nullptr : &in;
    if (c.unreadableIn) input = pages.As<LexiconOpenIn>(0);
    LexiconOpenOut* output = c.nullOut ? nullptr : &out;
    if (c.readOnlyOut) output = pages.As<LexiconOpenOut>(1);
    EXPECT_EQ(Hyphenator().OpenLex(instance + c.instanceDelta, input, output), c.result);
    EXPECT_EQ(out.lexicon, 0x7777);
  }
  // A path of 1,023 units passes the checks: the dictionary is not found.
  const std::u16string longest = folder.Wide("") + std::u16string(1023 - folder.Wide("").size(), u'p');
  EXPECT_EQ(Open(longest).result, 0x00920003u);
}

TEST_F(HyphenatorOpenClose, ASuccessfulOpenFillsTheRecordAndHandsOutTheNextId) {
  const std::u16string path = PutLexicon(patternsA, {{u"ka-la"}});
  const Opened first = Open(path);
  ASSERT_EQ(first.result, ResultOk);
  // reserved is written as 0 and readOnly as 1. Only the low 16 bits of language are written, with
  // the build's language. The upper half keeps the value the Open helper put there.
  EXPECT_GT(first.out.lexicon, 0);
  EXPECT_EQ(first.out.reserved, 0u);
  EXPECT_EQ(first.out.readOnly, 1u);
  EXPECT_EQ(first.out.language & 0xFFFF, HyphenatorBuildLanguage());
  EXPECT_EQ(first.out.language >> 16, 0x5555u);
  EXPECT_FALSE(first.notice.empty());
  EXPECT_EQ(first.notice.find(u"hyphenation"), std::u16string::npos);  // the engine's notice replaces ours

  // A second instance that opens the same file gets the next id, so lexicon ids are counted across
  // instances. A closed id is not handed out again: the reopen gets the first id plus 2.
  const int32_t other = NewHyphenatorInstance();
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  const LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
  ASSERT_EQ(Hyphenator().OpenLex(other, &in, &out), ResultOk);
  EXPECT_EQ(out.lexicon, first.out.lexicon + 1);
  EXPECT_EQ(Hyphenator().CloseLex(instance, first.out.lexicon, 0), ResultOk);
  EXPECT_EQ(Open(path).out.lexicon, first.out.lexicon + 2);
  EXPECT_EQ(Hyphenator().Terminate(other, 0), ResultOk);
}

TEST_F(HyphenatorOpenClose, OneDictionaryAndOneIdThroughReopensRefusalsAndCloses) {
  // The refused pattern file has a dictionary beside it, named by the rule the last test covers.
  // The lonely pattern file has none.
  const std::u16string a = PutLexicon(patternsA, {{u"ka-la"}}, "a");
  const std::u16string b = PutLexicon(patternsB, {{u"bi-la"}}, "b");
  PutDictionary("refused-dic.bin", {{u"mu-la"}});
  folder.Write("refused-pat.bin", "not a pattern file");
  const std::u16string refused = folder.Wide("refused-pat.bin");
  const std::u16string noDictionary = PutPatterns("lonely-pat.bin", patternsB);

  const int32_t idA = OpenOrFail(a);
  EXPECT_EQ(Hyphenated(u"kalla"), u"kal-la");
  EXPECT_EQ(Hyphenated(u"kala"), u"ka-la");

  // Opening B on the same instance replaces A. A's id is refused, and A's dictionary no longer
  // breaks "kala".
  const int32_t idB = OpenOrFail(b);
  EXPECT_EQ(CheckWith(idA, u"kala").result, ResultBadLexiconId);
  EXPECT_EQ(Hyphenated(u"kalla"), u"ka-lla");  // B's patterns
  EXPECT_EQ(Hyphenated(u"bila"), u"bi-la");    // B's dictionary
  EXPECT_EQ(Hyphenated(u"kala"), u"kala");     // A's dictionary is closed

  // A refused pattern file: 3, and its dictionary is closed again. B stays
  // named and answers; the patterns are gone.
  const Opened bad = Open(refused);
  EXPECT_EQ(bad.result, 3u);
  EXPECT_EQ(bad.out.lexicon, -1);
  EXPECT_EQ(Hyphenated(u"bila"), u"bi-la");
  EXPECT_EQ(Hyphenated(u"mula"), u"mula");
  const Breaks unpatterned = Check(u"kalla", 6);
  EXPECT_EQ(unpatterned.result, ResultOk);
  // With no patterns, each of the six codes for "kalla" is 0 and the seventh slot is untouched.
  EXPECT_EQ(unpatterned.codes, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, untouchedCode}));

  // A missing dictionary: the engine's code; B is still the one named.
  const Opened missing = Open(noDictionary);
  EXPECT_EQ(missing.result, 0x00920003u);
  // A failed open writes -1 as the lexicon id, while B's id stays valid.
  EXPECT_EQ(missing.out.lexicon, -1);
  EXPECT_EQ(Hyphenated(u"bila"), u"bi-la");

  // A wrong id is refused without closing B.
  EXPECT_EQ(Hyphenator().CloseLex(instance, idB + 1, 0), ResultBadLexiconId);
  EXPECT_EQ(Hyphenated(u"bila"), u"bi-la");
  EXPECT_EQ(Hyphenator().CloseLex(instance, idB, 0), ResultOk);
  // Once B is closed, checks with its id or with -1 both get ResultBadLexiconId, and a second
  // close of B is refused.
  EXPECT_EQ(Check(u"bila").result, ResultBadLexiconId);
  EXPECT_EQ(CheckWith(-1, u"bila").result, ResultBadLexiconId);
  EXPECT_EQ(Hyphenator().CloseLex(instance, idB, 0), ResultBadLexiconId);
  // Id -1 names the closed instance; the engine has nothing to close.
  EXPECT_EQ(Hyphenator().CloseLex(instance, -1, 0), ResultBadLexiconId);

  // Opened again, the instance works as before.
  OpenOrFail(a);
  // The reopen brings back A's patterns and dictionary on the same instance.
  EXPECT_EQ(Hyphenated(u"kala"), u"ka-la");
}

// Each case writes a dictionary at the name the rule should give, then opens the pattern file. The
// open succeeds only if the dictionary is found at that name.
TEST_F(HyphenatorOpenClose, TheDictionaryIsNamedAfterThePatternFileInItsFolder) {
  struct Case {
    std::string pattern, dictionary;
  };
  const Case cases[] = {
      {"x/hyph-pat.bin", "x/hyph-dic.bin"},
      {"x/hyph.bin", "x/hyph-dic.bin"},
      {"x/hyph", "x/hyph-dic"},
      {"patterns/se.pat", "patterns/se.dic"},      // folders are never rewritten...
      {"rel.2/hyph", "rel.2/hyph-dic"},            // ...nor searched for a '.'
      {"x/HYPH-PAT.BIN", "x/HYPH-PAT-dic.BIN"},    // only a lower-case "pat" is replaced
      {"x/a.b.pat.c", "x/a.b.dic.c"},               // the first "pat" of the name
      {"x/a.b.c", "x/a.b-dic.c"},                   // the name's last '.'
      {"sámi/čuo-pat.bin", "sámi/čuo-dic.bin"},     // any letters in the path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // u8path reads the names as UTF-8, so the Sámi case reaches the file system with those
    // letters.
    const auto patternName = std::filesystem::u8path(c.pattern);
    std::filesystem::create_directories(folder.Path(patternName).parent_path());
    const std::u16string dictionary = PutDictionary(std::filesystem::u8path(c.dictionary), {{u"ka-la"}});
    const std::u16string pattern = PutPatterns(patternName, patternsA);
    const Opened opened = Open(pattern);
    EXPECT_EQ(opened.result, ResultOk);
    // The dictionary is removed so that a later case cannot open against a dictionary left by an
    // earlier case.
    std::filesystem::remove(std::filesystem::path(dictionary));
  }
}

}  // namespace
