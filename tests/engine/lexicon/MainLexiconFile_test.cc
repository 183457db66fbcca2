// The container of a main lexicon file, read by MainLexicon::Load: every
// result code of the header, the directory and the sections in the order in
// which the reader checks them, the directory arithmetic that must not wrap,
// repeated sections, and the file closed on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/BuildLanguage.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/RuleGraph.h"
#include "engine/lexicon/WordTrie.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/lexicon/MainLexiconTest.h"
#include "tests/engine/lexicon/TrieWords.h"
#include "tests/platform/FileFailures.h"

namespace {

using namespace lexiconFiles;

// Each call builds a fresh valid file for the build language, so the patches in one case never
// carry into the next.
Bytes Valid() { return ValidFile(BuildLanguage); }

// The file is taken by value, so the caller's copy stays whole; at() throws std::out_of_range for
// an offset past the end instead of writing there.
Bytes Patched(Bytes bytes, size_t at, uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// Keeps only the first size bytes, so a case can end in the middle of a field and show whether the
// reader reports a short read or a bad file.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Writes the lowest byte first. For example, 22 at offset 8 gives 22, 0, 0, 0 at 8 to 11, and 23u
// << 24 gives 0, 0, 0, 23, which is the case of a version whose value sits in the high bytes.
Bytes PatchedLE32(Bytes bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

// Writes the highest byte first, the order of the directory offset at 120. For example, 0xFFFFFFF0
// at 120 gives FF FF FF F0 at 120 to 123.
Bytes PatchedBE32(Bytes bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
  return bytes;
}

// The header language is a 16-bit value at bytes 12 and 13, low byte first.
Bytes WithLanguage(Bytes bytes, uint16_t language) {
  bytes.at(12) = static_cast<uint8_t>(language);
  bytes.at(13) = static_cast<uint8_t>(language >> 8);
  return bytes;
}

// Writes the header of the build language and then the sections in the given order, with the
// directory laid out by WriteLexiconFile, so the tests can vary only the order or content of the
// sections.
Bytes Sections(const std::vector<LexiconSection>& sections) {
  return WriteLexiconFile(HeaderFor(BuildLanguage), sections);
}

// The four required sections as bytes, in the order WRDT, SGRH, SPNV, SPLM,
// for files whose directory is laid out by hand.
std::vector<Bytes> RequiredBytes() {
  std::vector<Bytes> bytes;
  for (const LexiconSection& section : RequiredSections()) bytes.push_back(section.content);
  return bytes;
}

// Entries naming the required sections 0 to 3, then the given ones, then ENDS.
std::vector<Entry> RequiredEntries(std::vector<Entry> more = {}, int sectionCount = 4) {
  // The number in each entry is an index into the sections passed to FileWithDirectory. ENDS takes
  // the index one past the last section, which stands for the end of the data.
  std::vector<Entry> entries = {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}};
  entries.insert(entries.end(), more.begin(), more.end());
  entries.push_back({"ENDS", sectionCount});
  return entries;
}

// The required sections with one of them replaced.
std::vector<LexiconSection> RequiredWith(const std::string& tag, Bytes content) {
  // If no section carries the tag, the list comes back unchanged.
  std::vector<LexiconSection> sections = RequiredSections();
  for (LexiconSection& section : sections)
    if (section.tag == tag) section.content = std::move(content);
  return sections;
}

// The builder runs only inside ExpectAll, so each case makes its own bytes when it is checked.
struct FileCase {
  const char* name;
  std::function<Bytes()> make;
  ResultCode expected;
};

class MainLexiconFileTest : public MainLexiconTest {
 protected:
  // EXPECT rather than ASSERT is used, so a failing case is named and the remaining cases still
  // run.
  void ExpectAll(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) EXPECT_EQ(LoadBytes(c.make()), c.expected) << c.name;
  }
};

// A successful load must also give its file back, so HoldsFile is checked after the result.
TEST_F(MainLexiconFileTest, AValidFileLoadsAndKeepsNoFileOpen) {
  MainLexicon lexicon;
  EXPECT_EQ(LoadInto(lexicon, Valid()), ResultOk);
  EXPECT_EQ(lexicon.GetLanguage(), BuildLanguage);
  EXPECT_FALSE(lexicon.HoldsFile());
}

// Three separate ways to fail the open: a path that does not exist, a path that is a folder, and
// an existing file whose open is made to fail by the platform layer.
TEST_F(MainLexiconFileTest, AFileThatCannotBeOpenedGivesOpenFailed) {
  MainLexicon missing;
  const std::u16string nowhere = folder.Wide("absent.lex");
  EXPECT_EQ(missing.Load(nowhere.c_str(), 1), ResultLexiconOpenFailed);
  std::filesystem::create_directories(folder.Path("a-folder"));
  MainLexicon directory;
  EXPECT_EQ(directory.Load(folder.Wide("a-folder").c_str(), 0), ResultLexiconOpenFailed);
  const std::u16string path = Put(Valid());
  // The file itself is valid, so only the injected open failure can explain the result.
  platform::failures::FailNextOpen();
  MainLexicon refused;
  EXPECT_EQ(refused.Load(path.c_str(), 0), ResultLexiconOpenFailed);
}

// The first fourteen bytes are read before any of them is checked: ten bytes with a wrong magic
// are still a read error. With fourteen bytes, the magic comes first, then the version, then the
// language. The language is checked before the rest is read, so a file cut right after it still
// reports the mismatch. The banner at 32 to 112 is read whole before it is compared. From byte 113
// on, a short file is a bad file rather than a read error.
TEST_F(MainLexiconFileTest, HeaderResultsComeInTheirOrder) {
  // Picks a language that differs from the build language, whichever language that is.
  const uint16_t otherLanguage = BuildLanguage == LanguageNorthern ? LanguageLuleSweden : LanguageNorthern;
  ExpectAll({
      {"empty file", [] { return Bytes{}; }, ResultLexiconReadError},
      {"ten bytes", [] { return Cut(Valid(), 10); }, ResultLexiconReadError},
      {"thirteen bytes: half a language", [] { return Cut(Valid(), 13); }, ResultLexiconReadError},
      {"ten bytes, wrong magic", [] { return Cut(Patched(Valid(), 0, 0), 10); }, ResultLexiconReadError},
      {"fourteen bytes, wrong magic", [] { return Cut(Patched(Valid(), 0, 0), 14); }, ResultBadLexiconFile},
      {"wrong magic", [] { return PatchedLE32(Valid(), 0, 0x779FF321); }, ResultBadLexiconFile},
      {"wrong version", [] { return PatchedLE32(Valid(), 8, 22); }, ResultBadLexiconFile},
      {"version 23 in the high bytes", [] { return PatchedLE32(Valid(), 8, 23u << 24); }, ResultBadLexiconFile},
      {"wrong magic before wrong language",
       [&] { return WithLanguage(PatchedLE32(Valid(), 0, 0), otherLanguage); }, ResultBadLexiconFile},
      {"wrong language", [&] { return WithLanguage(Valid(), otherLanguage); }, ResultLanguageMismatch},
      {"wrong language before wrong banner",
       [&] { return WithLanguage(Patched(Valid(), 40, '#'), otherLanguage); }, ResultLanguageMismatch},
      {"wrong language, file cut after it", [&] { return Cut(WithLanguage(Valid(), otherLanguage), 14); },
       ResultLanguageMismatch},
      {"cut inside the ignored values", [] { return Cut(Valid(), 20); }, ResultLexiconReadError},
      {"cut inside the ignored word at 28", [] { return Cut(Valid(), 30); }, ResultLexiconReadError},
      {"cut inside the banner", [] { return Cut(Valid(), 100); }, ResultLexiconReadError},
      {"cut inside the banner, banner wrong", [] { return Cut(Patched(Valid(), 32, 'x'), 100); },
       ResultLexiconReadError},
      {"banner differs in its first byte", [] { return Patched(Valid(), 32, 'v'); }, ResultBadLexiconFile},
      {"banner differs in its last byte", [] { return Patched(Valid(), 112, ','); }, ResultBadLexiconFile},
      {"cut right after the banner", [] { return Cut(Valid(), 113); }, ResultBadLexiconFile},
      {"cut inside the directory offset", [] { return Cut(Valid(), 122); }, ResultBadLexiconFile},
  });
}

// Only exact equality passes: LanguageAny and 0 are refused too, unless one of them is the build
// language.
TEST_F(MainLexiconFileTest, TheHeaderLanguageMustBeTheBuildLanguageExactly) {
  for (uint16_t language : {LanguageLuleSweden, LanguageLuleNorway, LanguageNorthern, LanguageAny, uint16_t{0}}) {
    // The expected result is worked out per language, so the same loop holds for every build
    // language.
    const ResultCode expected = language == BuildLanguage ? ResultOk : ResultLanguageMismatch;
    EXPECT_EQ(LoadBytes(ValidFile(language)), expected) << std::hex << language;
  }
}

// Bytes 4 to 7, 14 to 31 and 113 to 119 are never compared. Filling them with 0xA5 leaves the load
// unchanged, while the banner ends at 112 and the directory offset starts at 120.
TEST_F(MainLexiconFileTest, TheIgnoredHeaderBytesMayHoldAnything) {
  Bytes bytes = Valid();
  for (size_t at = 4; at < 8; ++at) bytes[at] = 0xA5;
  for (size_t at = 14; at < 32; ++at) bytes[at] = 0xA5;
  for (size_t at = 113; at < 120; ++at) bytes[at] = 0xA5;
  EXPECT_EQ(LoadBytes(bytes), ResultOk);
}

// Each directory entry is 8 bytes, a tag and then an offset, as the cuts of 8 bytes and of 1 byte
// at the end show. "No entries" writes only the header, so not even one entry can be read.
// 0xFFFFFFF8 sits where adding one entry's 8 bytes would pass 2^32. Tags are stored XORed with
// tagMask: undoing the mask on the first tag leaves a plain tag that no longer matches, and so do
// a lower-case tag or an unknown one such as CMBJ.
TEST_F(MainLexiconFileTest, DirectoryResults) {
  const std::vector<Bytes> required = RequiredBytes();
  ExpectAll({
      {"no entries", [] { return WriteLexiconHeader(HeaderFor(BuildLanguage), 124); }, ResultBadLexiconFile},
      {"directory offset beyond the file", [] { return PatchedBE32(Valid(), 120, 0x7FFFFFF0); },
       ResultBadLexiconFile},
      {"directory offset 0xFFFFFFF8", [] { return PatchedBE32(Valid(), 120, 0xFFFFFFF8); }, ResultBadLexiconFile},
      {"directory inside the header", [] { return PatchedBE32(Valid(), 120, 0); }, ResultBadLexiconFile},
      {"first entry ENDS", [&] { return FileWithDirectory(BuildLanguage, required, {{"ENDS", 4}, {"WRDT", 0}}); },
       ResultBadLexiconFile},
      {"unknown tag after the four",
       [&] {
         std::vector<Bytes> sections = required;
         sections.push_back(CombinationSection());
         return FileWithDirectory(BuildLanguage, sections, RequiredEntries({{"CMBJ", 4}}, 5));
       },
       ResultBadLexiconFile},
      {"tag in lower case",
       [&] { return FileWithDirectory(BuildLanguage, required, {{"wrdt", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}, {"ENDS", 4}}); },
       ResultBadLexiconFile},
      {"tag without its mask",
       [] {
         LexiconLayout layout;
         Bytes bytes = WriteLexiconFile(HeaderFor(BuildLanguage), RequiredSections(), &layout);
         for (size_t i = 0; i < 4; ++i) bytes[layout.directoryOffset + i] ^= lexiconFormat::tagMask;
         return bytes;
       },
       ResultBadLexiconFile},
      {"no ENDS: the directory runs into the end of the file", [] { return Cut(Valid(), Valid().size() - 8); },
       ResultBadLexiconFile},
      {"ENDS cut in its offset", [] { return Cut(Valid(), Valid().size() - 1); }, ResultBadLexiconFile},
  });
}

// A section's size is the next entry's offset minus its own, so every check below is about a range
// between two neighbouring offsets and where it lies against the end of the file.
TEST_F(MainLexiconFileTest, OffsetsAndSizesOutsideTheFileAreRefusedWithoutWrapping) {
  const std::vector<Bytes> required = RequiredBytes();
  // This baseline shows that the hand-laid directory loads as it stands, so each later failure
  // comes from the changed entries alone.
  ASSERT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required, RequiredEntries())), ResultOk);
  // The entries of a directory of n entries, made from the sections'
  // offsets behind it (the last one is the end of the file).
  auto withEntries = [&](size_t n, const std::function<std::vector<Entry>(const std::vector<uint32_t>&)>& make) {
    return [&required, n, make] {
      const std::vector<Entry> entries = make(SectionOffsets(required, n));
      // If the builder made a different number of entries than n, the offsets it used would not
      // match the file that gets written.
      EXPECT_EQ(entries.size(), n);
      return FileWithDirectory(BuildLanguage, required, entries);
    };
  };
  using Offsets = const std::vector<uint32_t>&;
  // The cases run from a range past the end, through one that starts at the end and runs 27 bytes
  // beyond it, to a last section that ends one byte past the end.
  ExpectAll({
      {"a section beyond the end",
       withEntries(2, [](Offsets at) { return std::vector<Entry>{{"SPNV", -1, at[4] + 1}, {"ENDS", -1, at[4] + 4}}; }),
       ResultBadLexiconFile},
      {"a section that starts at the end and ends beyond it",
       withEntries(2, [](Offsets at) { return std::vector<Entry>{{"SPNV", -1, at[4]}, {"ENDS", -1, at[4] + 27}}; }),
       ResultBadLexiconFile},
      {"the last section ends beyond the end of the file",
       withEntries(5, [](Offsets at) {
         return std::vector<Entry>{{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}, {"ENDS", -1, at[4] + 1}};
       }),
       ResultBadLexiconFile},
      // 32-bit arithmetic would make the size 0xFFFFFFFF, and a wrapping
      // directory position would start again at 0.
      {"a section that ends before it starts",
       withEntries(3, [](Offsets at) {
         // The SPNV entry starts at at[2] and the next entry at at[2] - 1, so SPNV's size would be
         // minus one.
         return std::vector<Entry>{{"SPNV", -1, at[2]}, {"SPLM", -1, at[2] - 1}, {"ENDS", 4}};
       }),
       ResultBadLexiconFile},
      {"offsets that would wrap past 2^32",
       withEntries(3, [](Offsets) {
         // Working in 32 bits, 0x10 - 0xFFFFFFF0 wraps to 0x20, a small size that looks
         // believable, so the offset itself must be checked against the file and not only the
         // size.
         return std::vector<Entry>{{"SPNV", -1, 0xFFFFFFF0}, {"SPLM", -1, 0x10}, {"ENDS", 4}};
       }),
       ResultBadLexiconFile},
      {"the largest offsets",
       withEntries(2, [](Offsets) { return std::vector<Entry>{{"SPNV", -1, 0xFFFFFFFF}, {"ENDS", -1, 0xFFFFFFFF}}; }),
       ResultBadLexiconFile},
      {"ENDS alone, beyond the end",
       withEntries(2, [](Offsets at) { return std::vector<Entry>{{"ENDS", -1, at[4] + 1}, {"ENDS", 4}}; }),
       ResultBadLexiconFile},
  });
}

// SPNV's end is taken from the next entry's offset, one byte past the end of the file, so its own
// range is refused. Its costs of 77 must never reach the cost table.
TEST_F(MainLexiconFileTest, AnEntryOutsideTheFileIsRefusedBeforeItsSectionIsRead) {
  std::vector<Bytes> sections = RequiredBytes();
  sections[2] = CostSection({77, 77, 77});
  const std::vector<uint32_t> at = SectionOffsets(sections, 3);
  const Bytes bytes =
      FileWithDirectory(BuildLanguage, sections, {{"SPNV", 2}, {"SPLM", -1, at.back() + 1}, {"ENDS", 4}});
  EXPECT_EQ(LoadBytes(bytes), ResultBadLexiconFile);
  // The cost table still holds the defaults, which shows the section was not read before its range
  // was refused.
  EXPECT_EQ(CurrentCostTable(), costDefaults);
}

// Five sections give 5! = 120 orders. ResetTables runs before each load, so the values checked
// afterwards come from that load alone.
TEST_F(MainLexiconFileTest, SectionsLoadInAnyOrder) {
  std::vector<LexiconSection> base = RequiredSections(WordTrieOf({u"abc"}));
  base[2].content = CostSection({21, 22, 23});
  base[3].content = LimitSection({31, 32, 33, 34, 35, 36});
  base.push_back({"CMBI", CombinationSection()});
  CostValues expectedCosts = costDefaults;
  // Only the first three costs change, so a cost section of three values sets the first three
  // entries and leaves the rest at their defaults.
  expectedCosts[0] = 21, expectedCosts[1] = 22, expectedCosts[2] = 23;
  const SuggestLimits expectedLimits = {31, 32, 33, 34, 35, 36};

  std::array<int, 5> order = {0, 1, 2, 3, 4};
  int permutations = 0;
  do {
    std::vector<LexiconSection> sections;
    for (int i : order) sections.push_back(base[i]);
    ResetTables();
    MainLexicon lexicon;
    EXPECT_EQ(LoadInto(lexicon, Sections(sections)), ResultOk) << permutations;
    EXPECT_EQ(CurrentCostTable(), expectedCosts);
    EXPECT_EQ(CurrentSuggestLimits(), expectedLimits);
    // A first letter 'a' is present only if the trie of "abc" was loaded, wherever it stood in the
    // order.
    EXPECT_NE(lexicon.Trie().FirstLetter(u'a'), noNode);
    ++permutations;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(permutations, 120);
}

TEST_F(MainLexiconFileTest, MissingAndRepeatedSectionsAreRefused) {
  // For each required tag, both leaving it out and adding a second copy must be refused.
  for (const char* tag : {"WRDT", "SGRH", "SPNV", "SPLM"}) {
    std::vector<LexiconSection> without = RequiredSections();
    std::erase_if(without, [&](const LexiconSection& s) { return s.tag == tag; });
    EXPECT_EQ(LoadBytes(Sections(without)), ResultBadLexiconFile) << "missing " << tag;

    std::vector<LexiconSection> twice = RequiredSections();
    for (const LexiconSection& s : RequiredSections())
      if (s.tag == tag) twice.push_back(s);
    EXPECT_EQ(LoadBytes(Sections(twice)), ResultBadLexiconFile) << "twice " << tag;
  }
}

// XXXX and YYYY both lie at the end of the file, so XXXX has size 0. The walk stops there, and no
// ENDS entry is needed. ZZZZ's offset of 0xFFFFFFFF would be refused if it were reached.
TEST_F(MainLexiconFileTest, AZeroSizeEntryEndsTheWalk) {
  const std::vector<Bytes> required = RequiredBytes();
  // After the four: the entries behind the empty one are never read, not
  // even the one that would be refused.
  const uint32_t end = SectionOffsets(required, 7).back();
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required,
                                        {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}, {"XXXX", -1, end},
                                         {"YYYY", -1, end}, {"ZZZZ", -1, 0xFFFFFFFF}})),
            ResultOk);
  // A required section behind an empty entry is never read, and so missing.
  const std::vector<uint32_t> at = SectionOffsets(required, 6);
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required,
                                        {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"XXXX", -1, at[3]}, {"SPLM", 3},
                                         {"ENDS", 4}})),
            ResultBadLexiconFile);
  // An entry whose offset equals the next one's is empty, whatever its tag.
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required,
                                        {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", -1, at[3]}, {"SPLM", 3}, {"SPNV", 2},
                                         {"ENDS", 4}})),
            ResultBadLexiconFile);
}

// The first entry is handed to its reader even when it is empty, and a reader given 0 bytes still
// reads one version byte at its offset.
TEST_F(MainLexiconFileTest, TheFirstEntryIsDispatchedEvenWhenEmpty) {
  const std::vector<Bytes> required = RequiredBytes();
  const std::vector<uint32_t> at = SectionOffsets(required, 6);
  // Its version byte is the first byte of the section at its offset, 1;
  // its size 0.
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required,
                                        {{"SPNV", -1, at[0]}, {"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3},
                                         {"ENDS", 4}})),
            ResultBadLexiconFile);
  // The empty first SPNV reads the real cost section's version byte, which passes, and then fails
  // on its size of 0. The result is ResultBadSectionSize rather than a missing section.
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required,
                                        {{"SPNV", -1, at[2]}, {"SPNV", 2}, {"SPLM", 3}, {"WRDT", 0}, {"SGRH", 1},
                                         {"ENDS", 4}})),
            ResultBadSectionSize);
  // A section at the very end has no version byte to read.
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required, {{"SPLM", 4}, {"ENDS", 4}})),
            ResultBadLexiconFile);
  // Index 4 is the end of the file, so an entry there has no byte left to read as its version.
  EXPECT_EQ(LoadBytes(FileWithDirectory(BuildLanguage, required, {{"SPNV", 4}, {"ENDS", 4}})),
            ResultBadLexiconFile);
}

// The size counts the version byte and 2 bytes per value: 13 values give 1 + 26 = 27, the largest
// size accepted, while 14 values give 29. Any value other than version 1 is refused before the
// size is checked, which is why version 2 at size 28 is a bad file and not a bad size. A trailing
// odd byte is accepted.
TEST_F(MainLexiconFileTest, CostSectionResults) {
  auto withCosts = [](Bytes section) { return [section] { return Sections(RequiredWith("SPNV", section)); }; };
  Bytes oddTrailingByte = CostSection({5});
  oddTrailingByte.push_back(0xEE);
  ExpectAll({
      {"version 0", withCosts(CostSection({1, 2}, 0)), ResultBadLexiconFile},
      {"version 2", withCosts(CostSection({1, 2}, 2)), ResultBadLexiconFile},
      {"version 2 and size 28", withCosts(Cut(CostSection(std::vector<uint16_t>(14, 1), 2), 28)),
       ResultBadLexiconFile},
      {"size 28", withCosts(Cut(CostSection(std::vector<uint16_t>(14, 1)), 28)), ResultBadSectionSize},
      {"size 29", withCosts(CostSection(std::vector<uint16_t>(14, 1))), ResultBadSectionSize},
      {"size 1", withCosts(CostSection({})), ResultOk},
      {"size 2", withCosts(Cut(CostSection({9}), 2)), ResultOk},
      {"size 4: an odd trailing byte", withCosts(oddTrailingByte), ResultOk},
      {"size 27", withCosts(CostSection(std::vector<uint16_t>(13, 1))), ResultOk},
  });
}

// With the same count of version plus values, only 13 bytes are accepted, one more or one less is
// a bad size. The version is checked first, as it is for costs.
TEST_F(MainLexiconFileTest, LimitSectionResults) {
  auto withLimits = [](Bytes section) { return [section] { return Sections(RequiredWith("SPLM", section)); }; };
  Bytes longer = LimitSection(standardLimits);
  longer.push_back(0);
  ExpectAll({
      {"version 0", withLimits(LimitSection(standardLimits, 0)), ResultBadLexiconFile},
      {"version 2", withLimits(LimitSection(standardLimits, 2)), ResultBadLexiconFile},
      {"version 2 and size 12", withLimits(Cut(LimitSection(standardLimits, 2), 12)), ResultBadLexiconFile},
      {"size 12", withLimits(Cut(LimitSection(standardLimits), 12)), ResultBadSectionSize},
      {"size 14", withLimits(longer), ResultBadSectionSize},
      {"size 1", withLimits(Bytes{1}), ResultBadSectionSize},
  });
}

// Combination sections go in right after the first section, any number of them. The accepted size
// is 14 bytes. The first four of the five trailing bytes may hold anything, but the fifth must be
// 0.
TEST_F(MainLexiconFileTest, CombinationSectionsAreOptionalAndChecked) {
  auto withCombinations = [](std::vector<Bytes> combinations) {
    return [combinations] {
      std::vector<LexiconSection> sections = RequiredSections();
      for (const Bytes& c : combinations) sections.insert(sections.begin() + 1, {"CMBI", c});
      return Sections(sections);
    };
  };
  Bytes longer = CombinationSection();
  longer.push_back(0);
  // Every combination section is checked, so a bad one placed after a good one is still refused.
  // The third-value case also shows that the values are reported before the fifth byte.
  ExpectAll({
      {"none", withCombinations({}), ResultOk},
      {"one", withCombinations({CombinationSection()}), ResultOk},
      {"three", withCombinations({CombinationSection(), CombinationSection(), CombinationSection()}), ResultOk},
      {"first four bytes anything", withCombinations({CombinationSection({1, 1, 1, 1}, {255, 0, 1, 128, 0})}),
       ResultOk},
      {"version 0", withCombinations({CombinationSection({1, 1, 1, 1}, {0, 0, 0, 0, 0}, 0)}),
       ResultBadLexiconFile},
      {"version 2 and size 13", withCombinations({Cut(CombinationSection({1, 1, 1, 1}, {0, 0, 0, 0, 0}, 2), 13)}),
       ResultBadLexiconFile},
      {"size 13", withCombinations({Cut(CombinationSection(), 13)}), ResultBadSectionSize},
      {"size 15", withCombinations({longer}), ResultBadSectionSize},
      {"first value 0", withCombinations({CombinationSection({0, 1, 1, 1})}), ResultBadSectionSize},
      {"second value 2", withCombinations({CombinationSection({1, 2, 1, 1})}), ResultBadSectionSize},
      {"third value 2, fifth byte wrong too", withCombinations({CombinationSection({1, 1, 2, 1}, {0, 0, 0, 0, 9})}),
       ResultBadSectionSize},
      {"fourth value 256", withCombinations({CombinationSection({1, 1, 1, 256})}), ResultBadSectionSize},
      {"fifth byte 1", withCombinations({CombinationSection({1, 1, 1, 1}, {0, 0, 0, 0, 1})}), ResultBadSectionSize},
      {"a bad one after a good one", withCombinations({CombinationSection(), CombinationSection({1, 1, 1, 1}, {0, 0, 0, 0, 1})}),
       ResultBadSectionSize},
  });
}

// Failures found inside the trie and graph readers reach the caller as ResultBadLexiconFile: a
// trie version byte of '1', a trie whose node count is 0, and a graph version of 2.
TEST_F(MainLexiconFileTest, SectionReadersReportTheirOwnFailures) {
  Bytes oldTrie = MinimalWordTrie();
  oldTrie[0] = '1';
  Bytes graph2 = EmptyRuleGraph();
  graph2[0] = 2;
  Bytes noNodes = MinimalWordTrie();
  // In the minimal trie the flag table is empty, so the 3-byte node count sits at bytes 3 to 5.
  noNodes[5] = 0;  // node count 0
  EXPECT_EQ(LoadBytes(Sections(RequiredWith("WRDT", oldTrie))), ResultBadLexiconFile);
  EXPECT_EQ(LoadBytes(Sections(RequiredWith("WRDT", noNodes))), ResultBadLexiconFile);
  EXPECT_EQ(LoadBytes(Sections(RequiredWith("SGRH", graph2))), ResultBadLexiconFile);
}

// ---- Repeated word tries and rule graphs

// One state without rules or letters: a graph that is not emptyRuleState.
Bytes OneStateRuleGraph() {
  Bytes out = RuleGraphHead(1, 0, 0, 0, 1);
  PutMaskedCode(out, 0);
  PutUInt24BE(out, 0);  // letters
  PutUInt24BE(out, 0);  // targets
  PutUInt24BE(out, 0);  // no rule
  return out;
}

// The second trie fails to load after it has replaced the first, so the checks below show that
// nothing of the first trie survives the failed load.
TEST_F(MainLexiconFileTest, ASecondWordTrieReplacesTheFirstWholeAndTheLoadFails) {
  std::vector<LexiconSection> sections = RequiredSections(WordTrieOf({u"abc", u"abd", u"xyz"}));
  sections.push_back({"WRDT", MinimalWordTrie()});
  MainLexicon lexicon;
  EXPECT_EQ(LoadInto(lexicon, Sections(sections)), ResultBadLexiconFile);
  // Nothing of the first trie is left: no root, no first-letter index, no
  // analyses (and, under AddressSanitizer, no leaked pool).
  EXPECT_TRUE(lexicon.Trie().IsEmpty());
  EXPECT_EQ(lexicon.Trie().FirstLetter(u'a'), noNode);
  EXPECT_EQ(lexicon.Trie().FirstLetter(u'x'), noNode);
  EXPECT_EQ(lexicon.Flags().Count(), 0);
}

// The first block shows that this graph alone loads and differs from emptyRuleState. Only then
// does the final equality show that the failed load reset the graph, rather than that it never
// changed.
TEST_F(MainLexiconFileTest, ASecondRuleGraphReplacesTheFirstWholeAndTheLoadFails) {
  std::vector<LexiconSection> sections = RequiredSections();
  sections[1].content = OneStateRuleGraph();
  {
    MainLexicon lexicon;
    ASSERT_EQ(LoadInto(lexicon, Sections(sections)), ResultOk);
    ASSERT_NE(lexicon.Rules().InitialState(), &emptyRuleState);
  }
  sections.push_back({"SGRH", EmptyRuleGraph()});
  MainLexicon lexicon;
  EXPECT_EQ(LoadInto(lexicon, Sections(sections)), ResultBadLexiconFile);
  EXPECT_EQ(lexicon.Rules().InitialState(), &emptyRuleState);
}

// The allocations that a load makes, found as the smallest limit under which
// it no longer runs out of memory.
long AllocationsOf(const std::function<ResultCode()>& load) {
  const ResultCode unlimited = load();
  for (long allowed = 0; allowed < 1000; ++allowed) {
    ResultCode result = ResultOutOfMemory;
    try {
      testing_memory::AllocationLimit limit(allowed);
      result = load();
    } catch (const std::bad_alloc&) {
    }
    if (result == unlimited) return allowed;
  }
  return -1;
}

// A fresh lexicon's load of the file at path.
std::function<ResultCode()> LoadOf(const std::u16string& path) {
  // The path is captured by value, and each call uses a new lexicon, so no state carries from one
  // measured run to the next.
  return [path] {
    MainLexicon lexicon;
    return lexicon.Load(path.c_str(), 0);
  };
}

// If the third copy were read, its allocations would add to those of two copies. Equal counts,
// with both files refused, show that the reader stops at the second copy.
TEST_F(MainLexiconFileTest, AThirdWordTrieOrRuleGraphIsNotRead) {
  for (const char* tag : {"WRDT", "SGRH"}) {
    std::vector<LexiconSection> twice = RequiredSections(WordTrieOf({u"abc"}));
    std::vector<LexiconSection> thrice = twice;
    for (const LexiconSection& s : RequiredSections(WordTrieOf({u"abc"})))
      if (s.tag == tag) twice.push_back(s), thrice.push_back(s), thrice.push_back(s);
    const std::u16string twicePath = Put(Sections(twice), "twice.lex");
    const std::u16string thricePath = Put(Sections(thrice), "thrice.lex");
    const long forTwo = AllocationsOf(LoadOf(twicePath));
    // A count above 2 shows that the measurement really sees the allocations of the copies.
    ASSERT_GT(forTwo, 2) << tag;
    EXPECT_EQ(AllocationsOf(LoadOf(thricePath)), forTwo) << tag;
    EXPECT_EQ(LoadOf(thricePath)(), ResultBadLexiconFile) << tag;
  }
}

// ---- Counts against the bytes of the file

// Where a count stands: in which section, at which offset of it, and in
// how many big-endian bytes.
struct CountPlace {
  const char* tag;
  size_t at;
  int width;
};

// The file of the sections with the count at that place set.
Bytes WithCount(const std::vector<LexiconSection>& sections, const CountPlace& place, uint32_t count) {
  LexiconLayout layout;
  Bytes bytes = WriteLexiconFile(HeaderFor(BuildLanguage), sections, &layout);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].tag != place.tag) continue;
    for (int b = 0; b < place.width; ++b)
      bytes.at(layout.sectionOffsets[i] + place.at + b) = static_cast<uint8_t>(count >> (8 * (place.width - 1 - b)));
  }
  return bytes;
}

// The counts need 0xFFFF × 8 = 524280, 0x10000 × 9 = 589824, 0x10000 × 13 = 851968, 0x8000 × 22 =
// 720896, 0x40000 × 3 = 786432 and 0x70000 × 2 = 917504 bytes.
TEST_F(MainLexiconFileTest, ARecordCountTheRestOfTheFileCannotHoldIsABadFileAndNothingIsAllocatedForIt) {
  // In the required sections: no analyses and a graph of nothing; each
  // count's records need more bytes than the whole file has.
  struct Case {
    const char* name;
    CountPlace place;
    uint32_t count;
  };
  const Case cases[] = {
      {"analyses, 8 bytes each", {"WRDT", 1, 2}, 0xFFFF},
      {"states, 9 bytes each", {"SGRH", 1, 3}, 0x10000},
      {"rules, 13 bytes each", {"SGRH", 4, 3}, 0x10000},
      {"alternatives, 22 bytes each", {"SGRH", 7, 3}, 0x8000},
      {"targets, 3 bytes each", {"SGRH", 10, 3}, 0x40000},
      {"text units, 2 bytes each", {"SGRH", 13, 3}, 0x70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string counted = Put(WithCount(RequiredSections(), c.place, c.count), "counted.lex");
    // The same section refused at its version byte, before its reader
    // allocates anything.
    const std::u16string spoiled = Put(WithCount(RequiredSections(), {c.place.tag, 0, 1}, 0x7F), "spoiled.lex");
    EXPECT_EQ(LoadOf(counted)(), ResultBadLexiconFile);
    EXPECT_EQ(LoadOf(spoiled)(), ResultBadLexiconFile);
    // Equal allocation counts show that the oversized count was refused before its reader
    // allocated anything.
    EXPECT_EQ(AllocationsOf(LoadOf(counted)), AllocationsOf(LoadOf(spoiled)));
  }
}

// The text-unit count is the 3 bytes at 13 to 15 of the graph's 16-byte head.
TEST_F(MainLexiconFileTest, AGraphCountIsBoundedByTheRestOfTheFileNotByItsSection) {
  // The text pool may take every byte behind the graph's 16-byte head, the
  // later sections and the directory included: the section's size in the
  // directory is not the reader's bound, the file's end is.
  LexiconLayout layout;
  const Bytes plain = WriteLexiconFile(HeaderFor(BuildLanguage), RequiredSections(), &layout);
  ASSERT_EQ(RequiredSections()[1].tag, "SGRH");
  // Every 2 bytes from the end of the graph's head to the end of the file hold one text unit. For
  // example, 100 bytes there mean 50 loads and 51 fails.
  const auto fits = static_cast<uint32_t>((plain.size() - layout.sectionOffsets[1] - 16) / 2);
  const CountPlace units{"SGRH", 13, 3};
  EXPECT_EQ(LoadBytes(WithCount(RequiredSections(), units, fits)), ResultOk);
  EXPECT_EQ(LoadBytes(WithCount(RequiredSections(), units, fits + 1)), ResultBadLexiconFile);
}

// The node count is the capacity of the trie's pool, which may exceed the
// nodes that the stream makes, by any amount that its three bytes can say.
TEST_F(MainLexiconFileTest, AWordTrieWhoseNodeCountWasRaisedLoadsAndHoldsTheSameWords) {
  // Five stems with four endings each give 20 words.
  std::vector<std::u16string> words;
  for (const char16_t* stem : {u"guolli", u"bargu", u"girji", u"\u010D\u00E1hci", u"s\u00E1pmi"})
    for (const char16_t* ending : {u"", u"t", u"in", u"ide"}) words.push_back(std::u16string(stem) + ending);
  const Bytes trie = WordTrieOf(words);
  // Behind the version and the flag table of 8-byte entries.
  const size_t countAt = 3 + 8 * (size_t{trie.at(1)} << 8 | trie.at(2));
  const uint32_t nodes = uint32_t{trie.at(countAt)} << 16 | uint32_t{trie.at(countAt + 1)} << 8 | trie.at(countAt + 2);
  const CountPlace place{"WRDT", countAt, 3};

  MainLexicon original;
  ASSERT_EQ(LoadInto(original, Sections(RequiredSections(trie))), ResultOk);
  // Without any change to the count, the nodes in use equal the count written in the file.
  ASSERT_EQ(original.Trie().NodesInUse(), nodes);
  const auto held = trieWords::Collect(original.Trie());
  ASSERT_EQ(held.size(), words.size());
  // The raised counts run from one more than needed up to 0xFFFFFF, the largest value three bytes
  // can hold.
  for (const uint32_t raised : {nodes + 1, 10 * nodes, 64300u, 0xFFFFFFu}) {
    SCOPED_TRACE(raised);
    MainLexicon lexicon;
    ASSERT_EQ(LoadInto(lexicon, WithCount(RequiredSections(trie), place, raised)), ResultOk);
    EXPECT_EQ(trieWords::Collect(lexicon.Trie()), held);
    // What the stream did not use is not kept.
    EXPECT_EQ(lexicon.Trie().Capacity(), nodes);
  }
}

// ---- Read failures and open files

TEST_F(MainLexiconFileTest, AReadFailureInsideTheHeaderIsAReadError) {
  const std::u16string path = Put(Valid());
  for (int64_t bytes : {0, 3, 10, 13, 20, 40, 112}) {
    platform::failures::FailReadAfter(bytes);
    MainLexicon lexicon;
    EXPECT_EQ(lexicon.Load(path.c_str(), 0), ResultLexiconReadError) << bytes;
    platform::failures::Clear();
  }
}

// The directory listing opens a descriptor of its own while it runs, but it does so for both
// counts, so the comparison still holds.
size_t OpenDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The files cover a valid load and a failure at each stage: a short header, magic, language,
// banner, directory offset, a missing ENDS, and each section reader. The absent path adds a failed
// open.
TEST_F(MainLexiconFileTest, NoLoadLeavesAFileOpen) {
  if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd";
  std::vector<Bytes> files = {
      Valid(),
      Cut(Valid(), 10),
      PatchedLE32(Valid(), 0, 1),
      WithLanguage(Valid(), 0x0409),
      Patched(Valid(), 50, '?'),
      PatchedBE32(Valid(), 120, 0xFFFFFFF0),
      Cut(Valid(), Valid().size() - 8),
      Sections(RequiredWith("SPNV", CostSection({}, 2))),
      Sections(RequiredWith("SPLM", Bytes{1})),
      Sections(RequiredWith("WRDT", Bytes{'1'})),
      Sections(RequiredWith("SGRH", Bytes{1, 0xFF, 0xFF, 0xFF})),
  };
  std::vector<std::u16string> paths;
  for (size_t i = 0; i < files.size(); ++i) paths.push_back(Put(files[i], "file" + std::to_string(i) + ".lex"));
  paths.push_back(folder.Wide("absent.lex"));

  const size_t before = OpenDescriptors();
  // Fifty rounds make a leak of even one descriptor per load show up. The injected read failure
  // moves by 7 bytes each round, from 0 to 343 bytes into the valid file.
  for (int round = 0; round < 50; ++round) {
    for (const std::u16string& path : paths) {
      MainLexicon lexicon;
      lexicon.Load(path.c_str(), 0);
      EXPECT_FALSE(lexicon.HoldsFile());
    }
    platform::failures::FailReadAfter(round * 7);
    MainLexicon failing;
    // At each of these points the load of the valid file must fail, so the descriptor count covers
    // a path that ends in a read failure.
    EXPECT_NE(failing.Load(paths[0].c_str(), 0), ResultOk);
    platform::failures::Clear();
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
