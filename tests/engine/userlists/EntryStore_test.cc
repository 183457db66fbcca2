// The sorted entry store of the user lists: how keys compare, the order of
// whole entries, the file form of an entry, and what Insert and Remove leave
// behind, also when memory runs out.
#include "engine/userlists/EntryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/AllocationLimit.h"

namespace {

using namespace std::string_literals;

using testing_memory::AllocationLimit;

// Maps any comparison result to -1, 0 or 1, so cases can state only the direction; for example,
// Sign(-7) is 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Copies the entries in index order from 0 to GetCount() - 1, so a test can compare the whole
// store with one vector.
std::vector<std::u16string> Entries(const EntryStore& store) {
  std::vector<std::u16string> entries;
  for (size_t i = 0; i < store.GetCount(); ++i) entries.emplace_back(store.Entry(i));
  return entries;
}

EntryStore StoreOf(std::initializer_list<const char16_t*> entries) {
  EntryStore store;
  // Building only through Insert means a repeated key replaces the earlier entry, and every Insert
  // must return ResultOk.
  for (const char16_t* entry : entries) EXPECT_EQ(store.Insert(entry), ResultOk);
  return store;
}

// A store as a list file can leave it: entries in the file's order, with
// several entries for one key, sorted once.
EntryStore LoadedStoreOf(std::initializer_list<std::u16string> entries) {
  EntryStore store;
  // Append takes the text and its length and does not replace, so several entries of one key all
  // stay; Sort then orders them once.
  for (const std::u16string& entry : entries) store.Append(entry.c_str(), entry.size());
  store.Sort();
  return store;
}

// A single '-' is a hyphenation point and is skipped, "--" is a real hyphen compared as '-', and a
// tab, space or '|' ends the key. For example, in "ab--c" against "abc" the third units are '-'
// (0x2D) and 'c' (0x63), so the result is -1.
TEST(CompareEntryKeys, HyphenationPointsVanishRealHyphensCountAndKeysEndAtSeparators) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign;
  };
  const Case cases[] = {
      {u"abc", u"ab-c", 0},
      {u"a-bc", u"ab-c", 0},
      {u"abc-", u"abc", 0},
      {u"-abc", u"abc", 0},
      {u"-", u"", 0},
      {u"ab--c", u"abc", -1},   // the real hyphen is a '-' against 'c'
      {u"ab--c", u"ab-c", -1},
      {u"ab--c", u"a-b--c", 0},
      {u"ab--", u"ab", 1},
      {u"a---b", u"a--b", -1},  // a real hyphen and one more '-' that is followed by one
      {u"ab\tx", u"ab y", 0},
      {u"ab|note", u"ab", 0},
      {u"ab", u"ab-\tx", 0},
      {u"wrod\tword", u"wrod\tother", 0},
      {u"ab", u"abc", -1},
      {u"ab", u"ab-c", -1},
      {u"abd", u"abc", 1},
      {u"Abc", u"abc", -1},     // case counts
      {u"\u00E1", u"z", 1},     // units compare unsigned
      {u"\uFFFF", u"a", 1},
      {u"", u"", 0},
      {u"\t", u"|", 0},
      {u"", u"a", -1},
  };
  // Each case is also checked with its operands swapped, so a comparison that is not antisymmetric
  // fails; the trace gives the row's index.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(Sign(CompareEntryKeys(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(CompareEntryKeys(c.b, c.a)), -c.sign);
  }
}

TEST(CompareEntries, EqualKeysAreOrderedByTheirWholeText) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign;
  };
  const Case cases[] = {
      {u"abc", u"abc", 0},
      {u"ab-c", u"abc", -1},
      {u"wrod\tword", u"wrod\tworld", -1},
      {u"abc|x", u"abc", 1},
      {u"abc|x", u"abd", -1},  // the keys decide first
      {u"ab--c", u"abc", -1},
      {u"\u00E5\tb", u"\u00E5 b", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(Sign(CompareEntries(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(CompareEntries(c.b, c.a)), -c.sign);
  }
}

// Pairs are taken from the left, so "---" is one real hyphen followed by a lone '-', which becomes
// a soft hyphen.
TEST(ToFileForm, RealHyphensBecomeHyphensAndHyphenationPointsSoftHyphens) {
  struct Case {
    std::u16string stored;
    std::u16string file;
  };
  const Case cases[] = {
      {u"", u""},
      {u"e--mail", u"e-mail"},
      {u"ki-la", u"ki\u00ADla"},
      {u"-a-", u"\u00ADa\u00AD"},
      {u"--", u"-"},
      {u"---", u"-\u00AD"},
      {u"----", u"--"},
      {u"wrod\two-rd|x--y", u"wrod\two\u00ADrd|x-y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored form of " << c.stored.size() << " units");
    std::u16string destination(20, u'#');
    ToFileForm(c.stored.c_str(), destination.data());
    // The destination is 20 '#' units, so this checks that the terminator is written right after
    // the file form and nothing past it is touched.
    EXPECT_EQ(destination, c.file + u'\0' + std::u16string(19 - c.file.size(), u'#'));
  }
}

TEST(EntryStore, KeepsItsEntriesInOrderAndFindsThemByKey) {
  EntryStore empty;
  size_t index = 99;
  // On an empty store, Find reports no match and sets the index to 0.
  EXPECT_EQ(empty.Find(u"abc", index), 0);
  EXPECT_EQ(index, 0u);

  const EntryStore store = StoreOf({u"c", u"\u00E1", u"ab", u"B", u"b\tx", u"a--b", u"a"});
  ASSERT_EQ(Entries(store),
            (std::vector<std::u16string>{u"B", u"a", u"a--b", u"ab", u"b\tx", u"c", u"\u00E1"}));

  struct Case {
    const char16_t* word;
    int found;
    size_t index;
  };
  // When no entry matches, the index is the insertion point. "aa" goes to 3: 'a' > '-' puts it
  // after "a--b", and 'a' < 'b' puts it before "ab". "a-b" finds "ab" because the hyphenation
  // point vanishes.
  const Case cases[] = {
      {u"a-b", 1, 3},  {u"ab\tanything", 1, 3}, {u"b", 1, 4}, {u"a--b", 1, 2}, {u"B", 1, 0},
      {u"A", 0, 0},    {u"aa", 0, 3},           {u"zz", 0, 6}, {u"\u00FF", 0, 7}, {u"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(store.Find(c.word, index), c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST(EntryStore, InsertReplacesTheEntryWithTheSameKey) {
  EntryStore store = StoreOf({u"abc", u"abc"});
  EXPECT_EQ(Entries(store), std::vector<std::u16string>{u"abc"});
  EXPECT_EQ(store.Insert(u"ab-c"), ResultOk);
  EXPECT_EQ(Entries(store), std::vector<std::u16string>{u"ab-c"});
  // "ab--c" has the key "a-bc", which differs from "abc", so both entries stay, with '-' < 'c'
  // putting it first.
  EXPECT_EQ(store.Insert(u"ab--c"), ResultOk);
  EXPECT_EQ(Entries(store), (std::vector<std::u16string>{u"ab--c", u"ab-c"}));

  EntryStore pairs = StoreOf({u"wrod\tword", u"teh\tthe"});
  EXPECT_EQ(pairs.Insert(u"wrod\tworld"), ResultOk);
  EXPECT_EQ(Entries(pairs), (std::vector<std::u16string>{u"teh\tthe", u"wrod\tworld"}));
  // The tab ends the key of "teh\tthe", so the bare "teh" replaces it.
  EXPECT_EQ(pairs.Insert(u"teh"), ResultOk);
  EXPECT_EQ(Entries(pairs), (std::vector<std::u16string>{u"teh", u"wrod\tworld"}));
}

TEST(EntryStore, EveryEntryOfAKeyGoesAtOnce) {
  const std::vector<std::u16string> loaded{u"a-bc", u"abc", u"abc|note", u"x"};
  ASSERT_EQ(Entries(LoadedStoreOf({u"x", u"abc|note", u"abc", u"a-bc"})), loaded);

  EntryStore removed = LoadedStoreOf({u"x", u"abc|note", u"abc", u"a-bc"});
  // All three loaded entries with the key "abc" go together, including the one with a note.
  EXPECT_EQ(removed.Remove(u"ab-c"), ResultOk);
  EXPECT_EQ(Entries(removed), std::vector<std::u16string>{u"x"});

  EntryStore replaced = LoadedStoreOf({u"x", u"abc|note", u"abc", u"a-bc"});
  EXPECT_EQ(replaced.Insert(u"abc"), ResultOk);
  EXPECT_EQ(Entries(replaced), (std::vector<std::u16string>{u"abc", u"x"}));
}

TEST(EntryStore, RemoveAndReleaseLeaveAUsableStore) {
  EntryStore store = StoreOf({u"a", u"b", u"c"});
  // Removing an absent key still returns ResultOk and changes nothing.
  EXPECT_EQ(store.Remove(u"d"), ResultOk);
  EXPECT_EQ(store.Remove(u"b"), ResultOk);
  EXPECT_EQ(store.Remove(u"c"), ResultOk);
  EXPECT_EQ(Entries(store), std::vector<std::u16string>{u"a"});
  EXPECT_EQ(store.Insert(u"d"), ResultOk);
  EXPECT_EQ(Entries(store), (std::vector<std::u16string>{u"a", u"d"}));
  EXPECT_EQ(store.Remove(u"a"), ResultOk);
  EXPECT_EQ(store.Remove(u"d"), ResultOk);
  EXPECT_EQ(store.GetCount(), 0u);
  EXPECT_EQ(store.Insert(u"e"), ResultOk);
  // After Release the store is empty, yet Find and Insert still work on it.
  store.Release();
  size_t index = 99;
  EXPECT_EQ(store.GetCount(), 0u);
  EXPECT_EQ(store.Find(u"e", index), 0);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(store.Insert(u"f"), ResultOk);
  EXPECT_EQ(Entries(store), std::vector<std::u16string>{u"f"});
}

// A long run of changes against a plain model of the rules: one entry per
// key, sorted by CompareEntries. Texts left in the pool by removals must
// never show through.
TEST(EntryStore, ManyChangesAgreeWithAModel) {
  // A fixed seed makes every run take the same steps.
  std::mt19937 random(1083);
  // The alphabet includes '-', tab and '|', so random texts hit the hyphen and key-end rules.
  const char16_t letters[] = {u'a', u'b', u'-', u'\t', u'|'};
  auto randomText = [&] {
    std::u16string text;
    const int length = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < length; ++i) text += letters[random() % std::size(letters)];
    return text;
  };

  EntryStore store;
  std::vector<std::u16string> model;
  for (int step = 0; step < 3000; ++step) {
    const std::u16string text = randomText();
    // Both Insert and Remove first drop every entry with the same key, so the model does that
    // before either branch.
    std::erase_if(model, [&](const std::u16string& e) { return CompareEntryKeys(text.c_str(), e.c_str()) == 0; });
    if (random() % 3 == 0) {
      ASSERT_EQ(store.Remove(text.c_str()), ResultOk);
    } else {
      ASSERT_EQ(store.Insert(text.c_str()), ResultOk);
      model.push_back(text);
      // Re-sorting after each push keeps the model in CompareEntries order.
      std::sort(model.begin(), model.end(),
                [](const std::u16string& a, const std::u16string& b) { return CompareEntries(a.c_str(), b.c_str()) < 0; });
    }
    // Comparing the whole store after every step would reveal any text left behind by a removal.
    ASSERT_EQ(Entries(store), model) << "after step " << step;
  }
}

TEST(EntryStore, RunningOutOfMemoryChangesNothing) {
  const std::vector<std::u16string> before{u"abc|old", u"abd"};
  long allowed = 0;
  // The allowance grows from zero until the insertion succeeds; ASSERT_LT ends the loop if it
  // never does.
  for (;; ++allowed) {
    ASSERT_LT(allowed, 100);
    // The store is rebuilt outside the limit each round, so only the insertion runs short of
    // memory.
    EntryStore store = StoreOf({u"abd", u"abc|old"});
    ASSERT_EQ(Entries(store), before);
    ResultCode result;
    {
      AllocationLimit limit(allowed);
      result = store.Insert(u"ab-c|new");
    }
    if (result == ResultOk) {
      EXPECT_EQ(Entries(store), (std::vector<std::u16string>{u"ab-c|new", u"abd"}));
      break;
    }
    // Every failed try must report ResultBadArgument and leave both old entries untouched.
    EXPECT_EQ(result, ResultBadArgument) << "with " << allowed << " allocations allowed";
    EXPECT_EQ(Entries(store), before) << "with " << allowed << " allocations allowed";
  }
  // If the first try with zero allocations succeeds, no failure path was exercised.
  EXPECT_GT(allowed, 0) << "the insertion needed no memory, so nothing was tested";
}

TEST(EntryStore, RemoveNeedsNoMemory) {
  EntryStore store = LoadedStoreOf({u"x", u"abc|note", u"abc", u"a-bc", u"y"});
  ResultCode result;
  {
    // With no allocation allowed, Remove must still drop all three entries of the key "abc".
    AllocationLimit limit(0);
    result = store.Remove(u"abc");
  }
  EXPECT_EQ(result, ResultOk);
  EXPECT_EQ(Entries(store), (std::vector<std::u16string>{u"x", u"y"}));
}

}  // namespace
