// Small main lexicons for the tests of the trie walks and the compound
// analysis: words with their flag entries in the notation of the lexicon
// tools, compiled into a file and loaded through MainLexicon::Load; and a
// context whose call list holds the lexicons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CheckContext.h"
#include "engine/MainLexicon.h"
#include "engine/SpellEngine.h"
#include "tests/engine/MainLexiconTest.h"
#include "tools/lexicon/FlagNotation.h"

struct FlaggedWord {
  std::u16string form;
  std::string entry = "WI";  // flag entry: "NnB", "NE/! 3 4"
};

// A "WRDT" holding the words, one flag-table entry per distinct notation.
inline Bytes FlaggedWordTrie(const std::vector<FlaggedWord>& words) {
  std::map<std::string, uint16_t> index;
  std::vector<FlagTableEntry> entries;
  std::vector<TrieWord> trieWords;
  for (const FlaggedWord& word : words) {
    auto [at, added] = index.emplace(word.entry, static_cast<uint16_t>(entries.size()));
    if (added) entries.push_back(ParseFlagEntry(word.entry));
    trieWords.push_back({word.form, at->second});
  }
  std::sort(trieWords.begin(), trieWords.end(), [](const TrieWord& a, const TrieWord& b) { return a.form < b.form; });
  Bytes out{lexiconFormat::wordTrieVersion};
  PutUInt16BE(out, static_cast<uint32_t>(entries.size()));
  for (const FlagTableEntry& entry : entries) {
    PutUInt32LE(out, entry.code);
    PutUInt16LE(out, entry.penaltyA);
    PutUInt16LE(out, entry.penaltyB);
  }
  const NodeStream stream = WriteNodeStream(trieWords, TailSharing::Shared);
  PutUInt24BE(out, stream.nodeCount);
  out.insert(out.end(), stream.bytes.begin(), stream.bytes.end());
  return out;
}

class WalkTest : public MainLexiconTest {
 protected:
  // The engine's lock is freed by its owner, as the host's terminate does.
  ~WalkTest() override { engine.ReleaseLock(); }

  // A loaded lexicon of the words, appended to the call list.
  MainLexicon& AddLexicon(const std::vector<FlaggedWord>& words) {
    auto lexicon = std::make_unique<MainLexicon>();
    const Bytes file = WriteLexiconFile(lexiconFiles::HeaderFor(0x143B),
                                        lexiconFiles::RequiredSections(FlaggedWordTrie(words)));
    const std::u16string path = Put(file, "main" + std::to_string(lexicons.size()) + ".lex");
    EXPECT_EQ(lexicon->Load(path.c_str(), 0), ResultOk);
    return AddToCallList(std::move(lexicon));
  }
  template <typename L>
  L& AddToCallList(std::unique_ptr<L> lexicon) {
    L& added = *lexicon;
    context.callList[context.callListCount++] = lexicon.get();
    lexicons.push_back(std::move(lexicon));
    return added;
  }

  // As the check driver verifies a word: the context's word, wholeWord on it.
  uint32_t Verify(Lexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    context.compoundAbort = 0;
    return lexicon.Verify(context.word, context);
  }
  void SetWord(const std::u16string& word) {
    std::copy(word.begin(), word.end(), context.word);
    context.word[word.size()] = 0;
    context.wholeWord = context.word;
  }
  // The stored form, or "<none>".
  std::u16string Lookup(Lexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    if (lexicon.LookupStoredForm(context.word, context, context.candidate) == 0) return u"<none>";
    return context.candidate;
  }

  SpellEngine engine;
  CheckContext context{&engine};
  std::vector<std::unique_ptr<Lexicon>> lexicons;
};
