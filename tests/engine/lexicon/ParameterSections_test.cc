// The process-wide tables that main lexicon files set: costTable from
// "SPNV" (defaults first, then the values given) and suggestLimits from
// "SPLM", each published whole, also while other threads read them and
// other lexicons load.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/BuildLanguage.h"
#include "engine/lexicon/CostTable.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/PublishedTable.h"
#include "engine/lexicon/SuggestLimits.h"
#include "tests/engine/lexicon/MainLexiconTest.h"
#include "tests/platform/FileFailures.h"

namespace {

using namespace lexiconFiles;

// Thirteen costs that differ from every default at 396, so each entry shows whether it came from a
// section or from the defaults.
constexpr CostValues otherCosts = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
// Six limits that differ from every default at 397, for the same reason.
constexpr SuggestLimits otherLimits = {1, 2, 3, 4, 5, 6};

// The first n costs as a list for CostSection; with n = 3 the section gives three values and the
// loader fills the rest.
std::vector<uint16_t> AsCosts(const CostValues& values, size_t n = costCount) {
  return std::vector<uint16_t>(values.begin(), values.begin() + static_cast<long>(n));
}

// ToValues gives the six limits as numbers; each is narrowed to 16 bits, as LimitSection writes
// them.
std::array<uint16_t, 6> AsLimits(const SuggestLimits& limits) {
  const SuggestLimitValues v = ToValues(limits);
  return {static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]), static_cast<uint16_t>(v[2]),
          static_cast<uint16_t>(v[3]), static_cast<uint16_t>(v[4]), static_cast<uint16_t>(v[5])};
}

// A sound file whose required sections keep their order: index 2 holds the costs ("SPNV") and
// index 3 the limits ("SPLM").
Bytes FileWith(Bytes costs, Bytes limits = LimitSection(standardLimits)) {
  std::vector<LexiconSection> sections = RequiredSections();
  sections[2].content = std::move(costs);
  sections[3].content = std::move(limits);
  return WriteLexiconFile(HeaderFor(BuildLanguage), sections);
}

using ParameterSectionsTest = MainLexiconTest;

// The fixture's SetUp publishes both defaults, so these are also the values every test starts
// from.
TEST_F(ParameterSectionsTest, TheTablesStartWithTheirDefaults) {
  EXPECT_EQ(CurrentCostTable(), (CostValues{8, 12, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999}));
  EXPECT_EQ(CurrentSuggestLimits(), (SuggestLimits{12, 2, 50, 8, 0, 8}));
}

TEST_F(ParameterSectionsTest, EveryCostSectionStartsFromTheDefaults) {
  // Size 27: all thirteen.
  ASSERT_EQ(LoadBytes(FileWith(CostSection(AsCosts(otherCosts)))), ResultOk);
  // Whole-table equality: no entry kept a default or an earlier value.
  EXPECT_EQ(CurrentCostTable(), otherCosts);
  // Four values: entries 4 to 12 are the defaults again.
  ASSERT_EQ(LoadBytes(FileWith(CostSection({70, 71, 72, 73}))), ResultOk);
  EXPECT_EQ(CurrentCostTable(), (CostValues{70, 71, 72, 73, 0, 1, 2, 2, 2, 3, 4, 30, 9999}));
  // Size 1, the version alone: the defaults, nothing read.
  PublishCostTable(otherCosts);
  ASSERT_EQ(LoadBytes(FileWith(CostSection({}))), ResultOk);
  EXPECT_EQ(CurrentCostTable(), costDefaults);
  // Size 2: no whole value.
  PublishCostTable(otherCosts);
  // The version byte 1 and half a value: two bytes, so the loader reads no value and only the
  // reset happens.
  ASSERT_EQ(LoadBytes(FileWith(Bytes{1, 0x55})), ResultOk);
  EXPECT_EQ(CurrentCostTable(), costDefaults);
  // An odd trailing byte is not read.
  Bytes odd = CostSection({65535, 40000});
  odd.push_back(0x7F);
  ASSERT_EQ(LoadBytes(FileWith(odd)), ResultOk);
  EXPECT_EQ(CurrentCostTable(), (CostValues{65535, 40000, 10, 6, 0, 1, 2, 2, 2, 3, 4, 30, 9999}));
}

TEST_F(ParameterSectionsTest, ARefusedCostSectionLeavesTheTableAsItWas) {
  PublishCostTable(otherCosts);
  // Fourteen values make 1 + 28 = 29 bytes; dropping the last leaves 28, one past the 27 of a full
  // table.
  Bytes size28 = CostSection(std::vector<uint16_t>(14, 5));
  size28.pop_back();
  EXPECT_EQ(LoadBytes(FileWith(size28)), ResultBadSectionSize);
  EXPECT_EQ(LoadBytes(FileWith(CostSection({5, 5}, 2))), ResultBadLexiconFile);
  // Size 0, as the first entry of the directory: dispatched, refused.
  const std::vector<Bytes> sections = {CostSection({5})};
  // The cost section's offset behind a directory of two entries; both entries name that offset, so
  // "SPNV" spans zero bytes.
  const uint32_t at = SectionOffsets(sections, 2)[0];
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, sections, {{"SPNV", -1, at}, {"ENDS", -1, at}})),
            ResultBadSectionSize);
  // None of the three refusals published anything: the table still holds what was preset.
  EXPECT_EQ(CurrentCostTable(), otherCosts);
}

TEST_F(ParameterSectionsTest, LimitSectionsOverwriteAllSixWithoutAReset) {
  // The costs section holds only its version, so the costs return to the defaults and only the
  // limits are under test.
  ASSERT_EQ(LoadBytes(FileWith(CostSection({}), LimitSection(AsLimits(otherLimits)))), ResultOk);
  EXPECT_EQ(CurrentSuggestLimits(), otherLimits);
  // 65535 and 32768 show that each limit keeps its full unsigned 16-bit value.
  const SuggestLimits large = {65535, 0, 40000, 1, 32768, 7};
  ASSERT_EQ(LoadBytes(FileWith(CostSection({}), LimitSection(AsLimits(large)))), ResultOk);
  EXPECT_EQ(CurrentSuggestLimits(), large);

  // A full limit section is 1 + 6 × 2 = 13 bytes; this one has 12.
  Bytes size12 = LimitSection(standardLimits);
  size12.pop_back();
  EXPECT_EQ(LoadBytes(FileWith(CostSection({}), size12)), ResultBadSectionSize);
  EXPECT_EQ(LoadBytes(FileWith(CostSection({}), LimitSection(standardLimits, 0))), ResultBadLexiconFile);
  // Neither refused limit section touched the table: it still holds the limits of the last load
  // that succeeded.
  EXPECT_EQ(CurrentSuggestLimits(), large);
}

TEST_F(ParameterSectionsTest, ASecondLimitSectionIsAppliedBeforeTheLoadFails) {
  std::vector<LexiconSection> sections = RequiredSections();
  sections[3].content = LimitSection(AsLimits(otherLimits));
  // A second "SPLM" and a second "SPNV" follow the required sections.
  sections.push_back({"SPLM", LimitSection({9, 9, 9, 9, 9, 9})});
  sections.push_back({"SPNV", CostSection({44})});
  // The load fails, yet both later sections were published: each section publishes when it is
  // read, and the failure undoes none of them.
  EXPECT_EQ(LoadBytes(WriteLexiconFile(HeaderFor(BuildLanguage), sections)), ResultBadLexiconFile);
  EXPECT_EQ(CurrentSuggestLimits(), (SuggestLimits{9, 9, 9, 9, 9, 9}));
  CostValues expected = costDefaults;
  // The second cost section starts again from the defaults, so only entry 0 differs.
  expected[0] = 44;
  EXPECT_EQ(CurrentCostTable(), expected);
}

TEST_F(ParameterSectionsTest, ALoadThatFailsAfterASectionKeepsWhatTheSectionSet) {
  std::vector<LexiconSection> sections = RequiredSections();
  sections[2].content = CostSection(AsCosts(otherCosts));
  sections[3].content = LimitSection(AsLimits(otherLimits));
  sections.push_back({"CMBI", CombinationSection({1, 1, 2, 1})});
  // The four-value "CMBI" is refused, but the tables keep what the earlier sections published.
  EXPECT_EQ(LoadBytes(WriteLexiconFile(HeaderFor(BuildLanguage), sections)), ResultBadSectionSize);
  EXPECT_EQ(CurrentCostTable(), otherCosts);
  EXPECT_EQ(CurrentSuggestLimits(), otherLimits);
}

// A read failure inside a section, part-way through its values: the
// section is a read error and the table keeps every old value.
TEST_F(ParameterSectionsTest, ASectionThatFailsPartWayChangesNothing) {
  // The directory first, then SPNV and SPLM, then the rest: the reads reach
  // the values before anything else needs the file past them.
  std::vector<Bytes> sections = {CostSection(AsCosts(otherCosts)), LimitSection(AsLimits(otherLimits)),
                                 MinimalWordTrie(), EmptyRuleGraph()};
  // Each entry names a section by index; "ENDS" names index 4, one past the four sections.
  const std::vector<Entry> entries = {{"SPNV", 0}, {"SPLM", 1}, {"WRDT", 2}, {"SGRH", 3}, {"ENDS", 4}};
  const std::vector<uint32_t> at = SectionOffsets(sections, entries.size());
  const std::u16string path = Put(FileWithDirectory(BuildLanguage, sections, entries));
  {
    // A full load first proves the file sound, so each failure below comes from the cut;
    // ResetTables then removes what this load published.
    MainLexicon whole;
    ASSERT_EQ(whole.Load(path.c_str(), 0), ResultOk);
    ResetTables();
  }
  // Values unlike both the defaults and the file's, so a partial publication would show.
  const CostValues costsBefore = {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
  const SuggestLimits limitsBefore = {70, 71, 72, 73, 74, 75};
  struct Cut {
    int64_t readable;
    bool costsRead;
  };
  // Inside the costs' values (after 3 of them), and inside the limits' (after 2).
  for (const Cut cut : {Cut{at[0] + 1 + 6, false}, Cut{at[0] + 1 + 25, false}, Cut{at[1] + 1 + 4, true}}) {
    PublishCostTable(costsBefore);
    PublishSuggestLimits(limitsBefore);
    // Reads past this many bytes of the file fail.
    platform::failures::FailReadAfter(cut.readable);
    MainLexicon lexicon;
    EXPECT_EQ(lexicon.Load(path.c_str(), 0), ResultLexiconReadError) << cut.readable;
    // Cleared before the checks, so a failed expectation cannot leave the failure set for later
    // tests.
    platform::failures::Clear();
    // A cost section read whole before the cut keeps what it published, although the load fails.
    EXPECT_EQ(CurrentCostTable(), cut.costsRead ? otherCosts : costsBefore) << cut.readable;
    EXPECT_EQ(CurrentSuggestLimits(), limitsBefore) << cut.readable;
  }
}

// ---- Publication while others read

TEST(PublishedTableConcurrency, ReadersSeeOnlyWholeTables) {
  PublishedTable<13> table({});
  std::atomic<bool> done{false};
  std::atomic<long> mixed{0};
  std::vector<std::thread> readers;
  // Each writer fills all thirteen entries with one value, so a copy whose entries differ is a
  // torn read.
  for (int r = 0; r < 3; ++r)
    readers.emplace_back([&] {
      while (!done.load()) {
        const auto copy = table.Read();
        for (int32_t value : copy)
          if (value != copy[0]) ++mixed;
      }
    });
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w)
    writers.emplace_back([&, w] {
      PublishedTable<13>::Values values;
      for (int32_t k = 0; k < 20000; ++k) {
        // Writer 0 writes even values and writer 1 odd ones, so tables from the two writers never
        // match.
        values.fill(k * 2 + w);
        table.Publish(values);
      }
    });
  for (auto& t : writers) t.join();
  done.store(true);
  for (auto& t : readers) t.join();
  EXPECT_EQ(mixed.load(), 0);
  const auto last = table.Read();
  // Each writer's last value is 2 × 19999 + w, so the final table is 39998 or 39999, depending on
  // which writer published last.
  EXPECT_TRUE(last[0] == 39998 || last[0] == 39999);
}

// Sessions load lexicons with different parameter sections while searches
// in other sessions copy the tables: every copy is one that a section (or
// the defaults) set whole.
TEST_F(ParameterSectionsTest, ConcurrentLoadsPublishWholeTables) {
  const CostValues costsA = otherCosts;
  const CostValues costsB = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213};
  // A section with only three costs publishes this table, since the loader fills the other ten
  // with the defaults.
  CostValues costsC = costDefaults;  // three values given, the rest defaults
  costsC[0] = 301, costsC[1] = 302, costsC[2] = 303;
  const SuggestLimits limitsA = otherLimits, limitsB = {11, 12, 13, 14, 15, 16};

  const std::vector<std::u16string> paths = {
      Put(FileWith(CostSection(AsCosts(costsA)), LimitSection(AsLimits(limitsA))), "a.lex"),
      Put(FileWith(CostSection(AsCosts(costsB)), LimitSection(AsLimits(limitsB))), "b.lex"),
      Put(FileWith(CostSection(AsCosts(costsC, 3)), LimitSection(AsLimits(suggestLimitDefaults))), "c.lex"),
  };
  // Every table a load may publish; the defaults are included because the fixture publishes them
  // before the threads start.
  const std::set<CostValues> wholeCosts = {costDefaults, costsA, costsB, costsC};
  // c.lex writes the default limits, so there are only three distinct limit tables.
  const std::vector<SuggestLimits> wholeLimits = {suggestLimitDefaults, limitsA, limitsB};

  std::atomic<bool> done{false};
  std::atomic<long> bad{0}, reads{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      while (!done.load()) {
        if (wholeCosts.count(CurrentCostTable()) == 0) ++bad;
        const SuggestLimits limits = CurrentSuggestLimits();
        if (std::find(wholeLimits.begin(), wholeLimits.end(), limits) == wholeLimits.end()) ++bad;
        ++reads;
      }
    });
  std::atomic<long> failedLoads{0};
  std::vector<std::thread> loaders;
  for (int l = 0; l < 3; ++l)
    loaders.emplace_back([&, l] {
      for (int k = 0; k < 200; ++k) {
        MainLexicon lexicon;
        // Loader l starts at file l and cycles through all three, so concurrent loads publish
        // different tables.
        if (lexicon.Load(paths[(l + k) % paths.size()].c_str(), 0) != ResultOk) ++failedLoads;
      }
    });
  for (auto& t : loaders) t.join();
  done.store(true);
  for (auto& t : readers) t.join();
  EXPECT_EQ(failedLoads.load(), 0);
  EXPECT_EQ(bad.load(), 0);
  EXPECT_GT(reads.load(), 0);
  // After every thread has joined, the table left behind is still one of the whole ones.
  EXPECT_EQ(wholeCosts.count(CurrentCostTable()), 1u);
}

}  // namespace
