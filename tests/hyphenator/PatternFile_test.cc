// The pattern file reader on files written here byte by byte: the header,
// the markers, the node records with their references, and the files that
// are refused because their tables would lead outside themselves; and the
// pattern walk over child lists that references share.
#include "hyphenator/PatternFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hyphenator/PatternHyphenator.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void Put32LE(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The fixed part up to the node records, with the given op chains.
struct FileParts {
  uint32_t magic = patternFileMagic;
  uint32_t version = patternFileVersion;
  uint16_t marker = patternMarker;
  std::vector<PatternOp> ops = std::vector<PatternOp>(patternOpCount, PatternOp{0, 0, 0});
  // Class c for code c unless set: letters then carry the initial values of
  // their codes' low bits.
  bool plainLetters = false;

  Bytes Head() const {
    Bytes out;
    Put32LE(out, magic);
    Put32LE(out, 0);
    Put32LE(out, version);
    out.resize(32, 0);
    Put16(out, marker);
    out.resize(67, u'n');
    out.push_back(0);  // hook selector
    for (int i = 0; i < 256; ++i) out.push_back(plainLetters ? 0 : static_cast<uint8_t>(i));
    for (const PatternOp& op : ops) Put16(out, op.opNext);
    for (const PatternOp& op : ops) out.push_back(op.opValue);
    for (const PatternOp& op : ops) out.push_back(op.opDistance);
    out.resize(patternRecordsOffset, 0);
    return out;
  }
};

// Node records: Node(c, op) opens a new node, whose child and sibling
// records follow.
struct Records {
  Bytes bytes;
  Records& Node(uint8_t c, uint16_t op = 0) {
    bytes.push_back(c);
    Put16(bytes, op);
    return *this;
  }
  Records& None(size_t times = 1) {
    bytes.insert(bytes.end(), times, patternNoNode);
    return *this;
  }
  Records& Reference(uint16_t node) {
    bytes.push_back(patternReference);
    Put16(bytes, node);
    return *this;
  }
};

class PatternFileTest : public testing::Test {
 protected:
  bool Load(const Bytes& bytes) {
    folder.Write("hyph.pat", std::string(bytes.begin(), bytes.end()));
    return ReadPatternFile(folder.Wide("hyph.pat").c_str(), *tables);
  }
  static Bytes File(const Records& records, const FileParts& parts = {}, bool finalMarker = true) {
    Bytes out = parts.Head();
    out.insert(out.end(), records.bytes.begin(), records.bytes.end());
    if (finalMarker) Put16(out, patternMarker);
    return out;
  }

  TempFolder folder;
  std::unique_ptr<PatternTables> tables = std::make_unique<PatternTables>();
};

TEST_F(PatternFileTest, HeadersAndMarkers) {
  EXPECT_TRUE(Load(File(Records().None())));
  EXPECT_EQ(tables->trie.NodeCount(), 1u);
  EXPECT_EQ(tables->letterClasses[200], 200);
  FileParts lexiconMagic;
  lexiconMagic.magic = 0x779FF320;
  EXPECT_FALSE(Load(File(Records().None(), lexiconMagic)));
  FileParts oldVersion;
  oldVersion.version = 22;
  EXPECT_FALSE(Load(File(Records().None(), oldVersion)));
  FileParts swapped;
  swapped.marker = 0xAD2B;
  EXPECT_FALSE(Load(File(Records().None(), swapped)));
  EXPECT_FALSE(Load(File(Records().None(), {}, false)));  // ends before its final marker
  EXPECT_FALSE(Load(Bytes{0x22, 0xF3}));
  EXPECT_FALSE(ReadPatternFile(folder.Wide("absent.pat").c_str(), *tables));
}

TEST_F(PatternFileTest, RecordsBuildTheTrieAndReferencesShareSubtrees) {
  // Root children a (op 1) and c; below a: b; below c: a reference to b.
  FileParts parts;
  parts.ops[1] = PatternOp{3, 1, 0};
  const Records records =
      Records().Node('a', 1).Node('b').None().None().Node('c').Reference(2).None();
  ASSERT_TRUE(Load(File(records, parts)));
  const PatternTrie& trie = tables->trie;
  EXPECT_EQ(trie.NodeCount(), 4u);
  const uint16_t a = trie.FindChild(0, 'a'), c = trie.FindChild(0, 'c');
  ASSERT_NE(a, 0);
  ASSERT_NE(c, 0);
  EXPECT_EQ(trie.FindChild(0, 'b'), 0);  // stops at c
  EXPECT_EQ(trie.Node(a).nodeOp, 1);
  EXPECT_EQ(trie.FindChild(a, 'b'), trie.FindChild(c, 'b'));
  EXPECT_EQ(trie.Op(1).opValue, 3);
}

TEST_F(PatternFileTest, SixtyFiveThousandNodesNestedAsDeepAsTheyGo) {
  // A chain of new nodes, each the first child of the one before.
  auto chain = [](size_t nodes) {
    Records records;
    for (size_t i = 0; i < nodes; ++i) records.Node(static_cast<uint8_t>('a' + i % 20));
    return records.None(nodes + 1);
  };
  EXPECT_TRUE(Load(File(chain(65535))));
  EXPECT_EQ(tables->trie.NodeCount(), 65536u);
  EXPECT_FALSE(Load(File(chain(65536))));
}

TEST_F(PatternFileTest, TablesThatWouldLeadOutsideThemselvesAreRefused) {
  FileParts looping;
  looping.ops[1] = PatternOp{1, 1, 2};
  looping.ops[2] = PatternOp{1, 1, 1};
  FileParts beyond;
  beyond.ops[3] = PatternOp{1, 1, 512};
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"a node op of 512", File(Records().Node('a', 512).None(2))},
      {"an op chain that loops", File(Records().Node('a', 1).None(2), looping)},
      {"an op link beyond the table", File(Records().Node('a', 3).None(2), beyond)},
      {"a reference to a node not read yet", File(Records().Node('a').Reference(5).None())},
      {"a reference to the root", File(Records().Node('a').Reference(0).None())},
      {"siblings out of order", File(Records().Node('c').None().Node('a').None(2))},
      {"siblings equal", File(Records().Node('a').None().Node('a').None(2))},
      {"a sibling reference that goes back", File(Records().Node('a').None().Node('b').None().Reference(1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load(c.file));
  }
  // The same shapes, well formed, are taken.
  FileParts chained;
  chained.ops[1] = PatternOp{1, 1, 2};
  chained.ops[2] = PatternOp{2, 1, 0};
  EXPECT_TRUE(Load(File(Records().Node('a', 1).None().Node('b').None(2), chained)));
}

// The pattern road over files whose child lists are shared: every list
// start is walked as its own list, however many nodes share its tail.
class PatternWalkTest : public PatternFileTest {
 protected:
  // Op 1: an odd value right after the letter that ends the pattern.
  static FileParts Parts() {
    FileParts parts;
    parts.plainLetters = true;
    parts.ops[1] = PatternOp{1, 1, 0};
    return parts;
  }
  bool LoadInto(const Bytes& bytes) {
    folder.Write("walk.pat", std::string(bytes.begin(), bytes.end()));
    return hyphenator->LoadPatterns(folder.Wide("walk.pat").c_str()) == ResultOk;
  }
  // The boundaries with a break, by the unit before them.
  std::vector<uint32_t> BreaksOf(const std::u16string& word) {
    std::vector<uint32_t> codes(word.size() + 1, 99);
    std::vector<char16_t> changes(word.size() + 1, u'?');
    HyphenOutput output{codes.data(), changes.data(), static_cast<uint32_t>(codes.size()), 0};
    EXPECT_EQ(hyphenator->HyphenateByPatterns(word.c_str(), static_cast<uint32_t>(word.size()), output, lock), 0u);
    std::vector<uint32_t> breaks;
    for (uint32_t j = 0; j < word.size(); ++j)
      if (codes[j] == BreakHyphen) breaks.push_back(j);
    return breaks;
  }

  std::unique_ptr<PatternHyphenator> hyphenator = std::make_unique<PatternHyphenator>();
  ReaderWriterLock lock;
};

TEST_F(PatternWalkTest, AReferenceIntoAListStartsTheListThere) {
  // Root children a and c; a's list is b, d (op 1); c's starts at a's d.
  const Records records =
      Records().Node('a').Node('b').None().Node('d', 1).None(2).Node('c').Reference(3).None();
  ASSERT_TRUE(LoadInto(File(records, Parts())));
  EXPECT_EQ(BreaksOf(u"xxadxx"), std::vector<uint32_t>{3});
  EXPECT_EQ(BreaksOf(u"xxcdxx"), std::vector<uint32_t>{3});
  EXPECT_EQ(BreaksOf(u"xxcbxx"), std::vector<uint32_t>{});  // b lies before c's list
  EXPECT_EQ(BreaksOf(u"xxabxx"), std::vector<uint32_t>{});
}

TEST_F(PatternWalkTest, ListsThatShareTailsBeyondTheFlatLayoutAreWalkedAsWell) {
  // Five pairs of root children: the first of each holds a list of the
  // codes 1 to 239, 'b' with op 1; the second holds 239 nodes, each
  // starting its list at another node of that list. Laid out flat, the
  // lists would take more than twice the nodes of a pattern file.
  Records records;
  uint16_t lastId = 0;  // nodes are numbered as they are read
  for (int pair = 0; pair < 5; ++pair) {
    records.Node(static_cast<uint8_t>('k' + 2 * pair));
    const uint16_t chain = lastId + 2;
    for (int c = 1; c <= 239; ++c) records.Node(static_cast<uint8_t>(c), c == 'b' ? 1 : 0).None();
    records.None().Node(static_cast<uint8_t>('l' + 2 * pair));
    for (int c = 1; c <= 239; ++c) records.Node(static_cast<uint8_t>(c)).Reference(static_cast<uint16_t>(chain + c - 1));
    records.None();
    lastId = static_cast<uint16_t>(lastId + 2 * 240);
  }
  records.None();
  ASSERT_TRUE(LoadInto(File(records, Parts())));
  // l, then the node for 'a', whose list starts at the chain's 'a'.
  EXPECT_EQ(BreaksOf(u"xlabxx"), std::vector<uint32_t>{3});
  EXPECT_EQ(BreaksOf(u"xtabxx"), std::vector<uint32_t>{3});
  EXPECT_EQ(BreaksOf(u"xlcbxx"), std::vector<uint32_t>{});  // the list from 'c' on has no 'b'
  EXPECT_EQ(BreaksOf(u"xkbxxx"), std::vector<uint32_t>{2});
}

}  // namespace
