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

#include "engine/text/CarryOver.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"
#include "tests/engine/lexicon/MainLexiconTest.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/FlagNotation.h"

class WalkTest : public MainLexiconTest {
 protected:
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
    context.AddToCallList(lexicon.get());
    lexicons.push_back(std::move(lexicon));
    return added;
  }

  // As the check driver verifies a word: the context's word, wholeWord on it.
  uint32_t Verify(Lexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    context.compoundAbort = 0;
    return Verifier(context).Verify(lexicon, context.word);
  }
  void SetWord(const std::u16string& word) {
    std::copy(word.begin(), word.end(), context.word);
    context.word[word.size()] = 0;
    context.wholeWord = context.word;
  }
  // The stored form, or "<none>".
  std::u16string Lookup(Lexicon& lexicon, const std::u16string& word) {
    SetWord(word);
    if (Verifier(context).LookupStoredForm(lexicon, context.word, context.candidate) == 0) return u"<none>";
    return context.candidate;
  }

  CarryOver carryOver;
  CheckContext context{0, carryOver};
  std::vector<std::unique_ptr<Lexicon>> lexicons;
};
