// The pattern compiler: the faults of a source, the bytes and the limits of
// the file it writes, and words hyphenated by the pattern road from what it
// wrote; once through the vorsyl-patc binary as a build runs it.
#include "tools/pattern-compiler/PatternCompiler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hyphenator/PatternHyphenator.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/lexicon-writer/HostForm.h"

#ifndef VORSYL_PATC
#error "VORSYL_PATC names the compiler binary"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

std::string Refusal(const std::string& source) {
  try {
    CompilePatterns(source, "src.hyph");
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(PatternSourceErrors, NameTheLineAndTheFault) {
  struct Case {
    std::string source, message;
  };
  const Case cases[] = {
      // Structure and settings.
      {"a1b\n", "src.hyph:1: a line before the first section; begin with [file], [classes] or [patterns]"},
      {"[pattern]\n", "src.hyph:1: unknown section [pattern]; the sections are [file], [classes] and [patterns]"},
      {"[patterns] a1b\n", "src.hyph:1: a section header is a line of its own: [file], [classes] or [patterns]"},
      {"[file]\nname one\nname two\n", "src.hyph:3: name is given twice (first at line 2)"},
      {"[file]\nname " + std::string(33, 'x') + "\n", "src.hyph:2: the name has 33 characters; at most 32 are allowed"},
      {"[file]\nname gáldu\n", "src.hyph:2: the name \"gáldu\" is not printable ASCII"},
      {"[file]\nhook 256\n", "src.hyph:2: hook \"256\" is no number from 0 to 255"},
      {"[file]\nlanguage 0x143B\n", "src.hyph:2: unknown setting \"language\"; [file] has name and hook"},
      {"[patterns]\nab\xC3\n", "src.hyph:2: invalid UTF-8 at byte 3 of the line"},
      // Classes.
      {"[classes]\n-\n", "src.hyph:2: expected LETTERS CLASS"},
      {"[classes]\n- 0x100\n", "src.hyph:2: class \"0x100\" is no number from 0 to 255"},
      {"[classes]\n256 1\n", "src.hyph:2: letter code \"256\" is no number from 0 to 255"},
      {"[classes]\nkΩ 1\n", "src.hyph:2: 'Ω' (U+03A9) has no letter code"},
      {"[classes]\na 1\nb 2\nA 3\n",
       "src.hyph:4: the class of \"A\" (letter code 0x61) is given twice (first at line 2)"},
      {"[classes]\n0x2D 0xFF\n- 0xFF\n",
       "src.hyph:3: the class of \"-\" (letter code 0x2D) is given twice (first at line 2)"},
      // The form of a pattern.
      {"[patterns]\na12b\n", "src.hyph:2: pattern \"a12b\": two digits in a row"},
      {"[patterns]\n1.ab\n", "src.hyph:2: pattern \"1.ab\": a digit before the leading '.'"},
      {"[patterns]\nab.1\n", "src.hyph:2: pattern \"ab.1\": a digit after the trailing '.'"},
      {"[patterns]\na.b\n", "src.hyph:2: pattern \"a.b\": '.' inside a pattern"},
      {"[patterns]\nab..\n", "src.hyph:2: pattern \"ab..\": '.' inside a pattern"},
      {"[patterns]\n.1.\n", "src.hyph:2: pattern \".1.\": a pattern without letters"},
      {"[patterns]\n3\n", "src.hyph:2: pattern \"3\": a pattern without letters"},
      {"[patterns]\na1b gΩ\n", "src.hyph:2: pattern \"gΩ\": 'Ω' (U+03A9) has no letter code"},
      {"[patterns]\na😀\n", "src.hyph:2: pattern \"a😀\": '😀' (U+1F600) has no letter code"},
      {"[patterns]\n." + std::string(253, 'a') + ".\n",
       "src.hyph:2: pattern \"." + std::string(253, 'a') + ".\": it has 255 letters and dots; at most 254 are allowed"},
      // What the classes make of a pattern, also from a later line.
      {"[classes]\n: 0xFD\n[patterns]\na1:\n",
       "src.hyph:4: pattern \"a1:\": ':' has class 0xFD, a separator; no pattern can hold it"},
      {"[patterns]\nx1y\n[classes]\ny 0xFE\n",
       "src.hyph:2: pattern \"x1y\": 'y' has class 0xFE, which keeps a word from being hyphenated; no pattern can hold "
       "it"},
      {"[patterns]\nb1a\nb2a\n",
       "src.hyph:3: pattern \"b2a\": the letters of pattern \"b1a\" (line 2) with other digits"},
      {"[classes]\nae 0xFC\n[patterns]\n1ka\nK1E\n",
       "src.hyph:5: pattern \"K1E\": the letters of pattern \"1ka\" (line 4) with other digits"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.source), c.message) << c.source;
}

// A pattern that fails leaves the others, of its line too; what the classes
// make of the patterns is found once all lines are read.
TEST(PatternSourceErrors, EveryFaultOfARunIsNamed) {
  struct Case {
    std::string source;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"[patterns]\na12b k1k .1.\nk1k\n",
       {"src.hyph:2: pattern \"a12b\": two digits in a row", "src.hyph:2: pattern \".1.\": a pattern without letters"}},
      {"[classes]\nkΩ 1\n[patterns]\nx1y ab.1\n[classes]\ny 0xFE\n",
       {"src.hyph:2: 'Ω' (U+03A9) has no letter code", "src.hyph:4: pattern \"ab.1\": a digit after the trailing '.'",
        "src.hyph:4: pattern \"x1y\": 'y' has class 0xFE, which keeps a word from being hyphenated; no pattern can "
        "hold it"}},
      {"[patterns]\na1b\na2b\na1b\na3b\n",
       {"src.hyph:3: pattern \"a2b\": the letters of pattern \"a1b\" (line 2) with other digits",
        "src.hyph:5: pattern \"a3b\": the letters of pattern \"a1b\" (line 2) with other digits"}},
      {"[file]\nhook 256\ncolour red\n[patern]\na1b\n[patterns]\nc1d\n",
       {"src.hyph:2: hook \"256\" is no number from 0 to 255",
        "src.hyph:3: unknown setting \"colour\"; [file] has name and hook",
        "src.hyph:4: unknown section [patern]; the sections are [file], [classes] and [patterns]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    try {
      CompilePatterns(c.source, "src.hyph");
    } catch (const SourceFaultList& e) {
      for (const SourceError& fault : e.shown) messages.push_back(fault.what());
    }
    EXPECT_EQ(messages, c.messages) << c.source;
  }
}

TEST(PatternSourceWarnings, NameASourceWithoutPatterns) {
  EXPECT_EQ(CompilePatternSource("[file]\nname empty\n[classes]\na 1\n", "src.hyph").warnings,
            std::vector<std::string>{"src.hyph: warning: the source has no patterns"});
  EXPECT_EQ(CompilePatternSource("[patterns]\nk1k\n", "src.hyph").warnings, std::vector<std::string>{});
}

// Bytes from offset to offset + count.
Bytes Slice(const Bytes& file, size_t offset, size_t count) {
  return Bytes(file.begin() + static_cast<ptrdiff_t>(offset), file.begin() + static_cast<ptrdiff_t>(offset + count));
}

TEST(PatternFileBytes, HeaderClassesSharedOpsAndNestedRecords) {
  const Bytes file = CompilePatterns(
      "[file]\n"
      "name Bytes test\n"
      "hook 7\n"
      "[classes]\n"
      "- 0xFF\n"
      "0x3A 0x42\n"
      "[patterns]\n"
      "c1a b1a 1ab3\n",
      "bytes.hyph");
  ASSERT_EQ(file.size(), 2375u + 25 + 2);
  EXPECT_EQ(Slice(file, 0, 12), (Bytes{0x22, 0xF3, 0x9F, 0x77, 0, 0, 0, 0, 23, 0, 0, 0}));
  EXPECT_EQ(Slice(file, 12, 20), Bytes(20, 0));
  EXPECT_EQ(Slice(file, 32, 2), (Bytes{0x2B, 0xAD}));
  Bytes name(33, 0);
  std::copy_n("Bytes test", 10, name.begin());
  EXPECT_EQ(Slice(file, 34, 33), name);
  EXPECT_EQ(file[67], 7);
  Bytes classes(256, 0);
  classes['-'] = 0xFF;
  classes[':'] = 0x42;
  EXPECT_EQ(Slice(file, 68, 256), classes);

  // b1a and c1a share op 1: value 1 two boundaries left of the end of the
  // pattern. 1ab3 is op 2 (3 right after b), then op 1 again (1 two
  // boundaries further left).
  Bytes links(1024, 0), values(512, 0), distances(512, 0);
  links[5] = 1;
  values[1] = 1, distances[1] = 2;
  values[2] = 3, distances[2] = 1;
  EXPECT_EQ(Slice(file, 324, 1024), links);
  EXPECT_EQ(Slice(file, 1348, 512), values);
  EXPECT_EQ(Slice(file, 1860, 512), distances);
  EXPECT_EQ(Slice(file, 2372, 3), Bytes(3, 0));

  // The root's children a, b, c in ascending order, each record followed
  // by its children's and ended by F0.
  EXPECT_EQ(Slice(file, 2375, 27), (Bytes{'a',  0,    0,   'b', 0, 2, 0xF0, 0xF0,  //
                                          'b',  0,    0,   'a', 0, 1, 0xF0, 0xF0,  //
                                          'c',  0,    0,   'a', 0, 1, 0xF0, 0xF0,  //
                                          0xF0, 0x2B, 0xAD}));
}

// Compiled patterns loaded into the pattern hyphenator, which hyphenates
// words by them.
class PatternRoundTrip : public testing::Test {
 protected:
  void Load(const Bytes& file) {
    folder.Write("hyph.pat", std::string(file.begin(), file.end()));
    ASSERT_EQ(hyphenator->LoadPatterns(folder.Wide("hyph.pat").c_str()), ResultOk);
  }

  // The word (UTF-8) with '-' at each break and '|' at each break after a
  // hyphen.
  std::string Hyphenate(const std::string& word) {
    const std::u16string units = DecodeUtf8(word);
    uint32_t breaks[hyphenOutputCapacity];
    char16_t changes[hyphenOutputCapacity];
    HyphenOutput output{breaks, changes, static_cast<uint32_t>(units.size()), 7};
    hyphenator->HyphenateByPatterns(units.c_str(), static_cast<uint32_t>(units.size()), output, lock);
    std::u16string out;
    for (size_t j = 0; j < units.size(); ++j) {
      out += units[j];
      if (breaks[j] == BreakHyphen)
        out += u'-';
      else if (breaks[j] == BreakAfterHyphen)
        out += u'|';
      else if (breaks[j] != BreakNone)
        out += u'?';
    }
    return EncodeUtf8(out);
  }

  TempFolder folder;
  std::unique_ptr<PatternHyphenator> hyphenator = std::make_unique<PatternHyphenator>();
  ReaderWriterLock lock;
};

TEST_F(PatternRoundTrip, WordsBreakWhereThePatternsSay) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::pair<std::string, std::string>> words;  // word, hyphenated
  };
  const Case cases[] = {
      {"Sami letters, in either case",
       "[patterns]\nđ1đ ŋ1ŋ š1š ŧ1ŧ ž1ž h1č\n",
       {{"guođđit", "guođ-đit"},
        {"GUOĐĐIT", "GUOĐ-ĐIT"},
        {"maŋŋel", "maŋ-ŋel"},
        {"áššit", "áš-šit"},
        {"ÁŠŠIT", "ÁŠ-ŠIT"},
        {"beaŧŧi", "beaŧ-ŧi"},
        {"čuožžut", "čuož-žut"},
        {"áhčči", "áh-čči"}}},
      {"the highest value wins, an even one forbids the break",
       "[patterns]\n1k k2k hk3ká\n",
       {{"ohkki", "oh-kki"}, {"áhkká", "áh-k-ká"}}},
      {"several digits in one pattern", "[patterns]\n1n r1d2n\n", {{"bárdni", "bár-dni"}, {"oaidnit", "oaid-nit"}}},
      {"patterns anchored at the start and at the end",
       "[patterns]\nl1l .vil2l l2la.\n",
       {{"guolli", "guol-li"},
        {"villas", "villas"},
        {"ovillas", "ovil-las"},
        {"guolla", "guolla"},
        {"guollas", "guol-las"}}},
      // hkká. ends the scan at h, before k1k would begin.
      {"an end pattern hides no pattern inside it",
       "[patterns]\nk1k hkká.\n",
       {{"áhkká", "áhk-ká"}, {"áhkkát", "áhk-kát"}}},
      {"two letters stay at each end", "[patterns]\n1b1\n", {{"aba", "aba"}, {"abba", "ab-ba"}, {"abbba", "ab-b-ba"}}},
      {"a hyphen of class 0xFF",
       "[classes]\n- 0xFF\n[patterns]\nk1k r1j\n",
       {{"áhkká-girji", "áhkká-|gir-ji"}, {"girji-áhkká", "girji-|áhk-ká"}}},
      // The same letters with the same digits count once, however written.
      {"vowels of one special class",
       "[classes]\naáei 0xFC\n[patterns]\n1ka 1KE 1ká\n",
       {{"áhkká", "áhk-ká"}, {"ohkki", "ohk-ki"}}},
      {"a folding class and a class by code number",
       "[classes]\nð 0xF0\n0x78 0x01\n[patterns]\nð1ð\n",
       {{"eððe", "eð-ðe"}, {"abxcd", "ab-xcd"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(CompilePatterns(c.source, "round.hyph"));
    for (const auto& [word, hyphenated] : c.words) EXPECT_EQ(Hyphenate(word), hyphenated);
  }
}

// Single-entry chains: the value v at distance d, from a pattern of its
// own (a letter for v, the digit, d - 1 more letters).
std::string OpSource(size_t ops) {
  std::string source = "[patterns]\n";
  for (size_t i = 0; i < ops; ++i) {
    const size_t value = 1 + i % 9, distance = 1 + i / 9;
    source += std::string(1, static_cast<char>('a' + value - 1)) + std::to_string(value) +
              std::string(distance - 1, 'z') + "\n";
  }
  return source;
}

// Four-letter patterns in alphabetical order, until their beginnings are
// that many nodes.
std::string NodeSource(size_t nodes) {
  std::string source = "[patterns]\n";
  std::set<std::string> beginnings;
  for (uint32_t k = 0; beginnings.size() < nodes; ++k) {
    std::string word;
    for (uint32_t rest = k, i = 0; i < 4; ++i, rest /= 26)
      word.insert(word.begin(), static_cast<char>('a' + rest % 26));
    for (size_t length = 1; length <= word.size(); ++length) beginnings.insert(word.substr(0, length));
    source += word + "\n";
  }
  EXPECT_EQ(beginnings.size(), nodes);
  return source;
}

TEST_F(PatternRoundTrip, FiveHundredElevenOpsAreTakenAndNoMore) {
  const Bytes file = CompilePatterns(OpSource(511), "ops.hyph");
  Load(file);
  EXPECT_EQ(file[1348 + 511], 7);  // the last op: value 7 at distance 57
  EXPECT_EQ(file[1860 + 511], 57);
  EXPECT_EQ(Hyphenate("xg" + std::string(56, 'z')), "xg-" + std::string(56, 'z'));
  EXPECT_EQ(Refusal(OpSource(512)), "src.hyph: the patterns need 512 ops; a pattern file holds 511");
}

TEST_F(PatternRoundTrip, SixtyFiveThousandFiveHundredThirtyFiveNodesAreTakenAndNoMore) {
  Load(CompilePatterns(NodeSource(65535), "nodes.hyph"));
  // Named at the line whose pattern passes the limit, where the reading
  // ends.
  const std::string tooMany = NodeSource(65536);
  const auto lastLine = std::count(tooMany.begin(), tooMany.end(), '\n');
  EXPECT_EQ(Refusal(tooMany + "a12b\n"), "src.hyph:" + std::to_string(lastLine) +
                                             ": the patterns up to this line need 65536 trie nodes; a pattern file "
                                             "holds 65535 besides the root");
}

TEST(PatternCompilerRun, BadSourceExitsWithOneAndWritesNothing) {
  TempFolder folder;
  folder.Write("bad.hyph", "[patterns]\nk1k\na12b\n");
  const std::string source = folder.Path("bad.hyph").string(), output = folder.Path("bad.pat").string();
  const std::string command =
      std::string(VORSYL_PATC) + " " + source + " " + output + " 2>" + folder.Path("errors").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(folder.Read("errors"), source + ":3: pattern \"a12b\": two digits in a row\n");
  EXPECT_FALSE(folder.Exists("bad.pat"));
}

// A source of 25 MB whose patterns need millions of nodes, run as a build
// runs it: refused at the line that passes the limit, in memory that the
// limit bounds (the whole trie of such a source takes over a gigabyte).
TEST(PatternCompilerRun, ASourceBeyondTheNodesIsRefusedWhereItPassesThem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
  std::string source = "[classes]\nae 0xFC\n[patterns]\n";
  std::set<std::string> beginnings;
  uint32_t passedAt = 0;
  for (uint32_t k = 0, line = 4; source.size() < 25'000'000; ++k, ++line) {
    // Six letters of a scrambled counter, a digit after the third.
    std::string letters;
    for (uint32_t rest = k * 2654435761u, i = 0; i < 6; ++i, rest /= 26) letters += static_cast<char>('b' + rest % 24);
    source += letters.substr(0, 3) + std::to_string(1 + k % 5) + letters.substr(3) + "\n";
    for (size_t length = 1; passedAt == 0 && length <= letters.size(); ++length)
      beginnings.insert(letters.substr(0, length));
    if (passedAt == 0 && beginnings.size() > 65535) passedAt = line;
  }
  TempFolder folder;
  folder.Write("big.hyph", source);
  const std::string path = folder.Path("big.hyph").string();
  const std::string command = "timeout -s KILL 120 prlimit --as=" + std::to_string(256 << 20) + " " +
                              std::string(VORSYL_PATC) + " " + path + " " + folder.Path("big.pat").string() + " 2>" +
                              folder.Path("errors").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(folder.Read("errors"), path + ":" + std::to_string(passedAt) + ": the patterns up to this line need " +
                                       std::to_string(beginnings.size()) +
                                       " trie nodes; a pattern file holds 65535 besides the root\n");
  EXPECT_FALSE(folder.Exists("big.pat"));
}

}  // namespace
