// Verification over a call list: the whole-word re-verification over the
// kinds of list, the longest word it copies, and a check's verifier over a
// list of one user list, which it must not take for a main lexicon.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/CarryOver.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/Verifier.h"
#include "engine/checking/VerifyResults.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/CheckOutputBuffer.h"

namespace {

class VerifierTest : public testing::Test {
 protected:
  CarryOver carryOver;
};

// The longest word the tokeniser cuts fits the word buffer, and its
// re-verification copy as well.
TEST_F(VerifierTest, WordBufferHoldsTheLongestTokenisedWord) {
  CheckContext context(0, carryOver);
  const std::u16string longest(wordBufferUnits - 1, u'a');
  std::copy(longest.begin(), longest.end(), context.word);
  context.word[longest.size()] = 0;
  UserList list(ListKindWords, false);
  ASSERT_EQ(list.AddEntry(u"aa"), ResultOk);
  context.callList[context.callListCount++] = &list;
  EXPECT_EQ(Verifier(context).ReverifyWhole(context.word), VerifyNotFound);
  EXPECT_EQ(context.wholeWord, context.word);
}

// ReverifyWhole's verdicts over the kinds of list.
TEST_F(VerifierTest, ReverifyWholeTakesTheListKinds) {
  struct Case {
    uint32_t kind;
    std::u16string entry;
    int32_t expected;
  };
  const Case cases[] = {
      {ListKindWords, u"ab--c", VerifyAccepted},
      {ListKindExclusion, u"ab--c", VerifyExcluded},
      {ListKindReplaceFinal, u"ab--c x", VerifyReplaceFinal},
      {ListKindReplaceOffer, u"ab--c\tx", VerifyReplaceOffer},
      {ListKindWords, u"abc", VerifyNotFound},  // the real hyphen stays
  };
  for (const Case& c : cases) {
    CheckContext context(0, carryOver);
    UserList list(c.kind, false);
    ASSERT_EQ(list.AddEntry(c.entry.c_str()), ResultOk);
    context.callList[context.callListCount++] = &list;
    EXPECT_EQ(Verifier(context).ReverifyWhole(u"a-b--c\1-"), c.expected) << c.kind;
  }
}

// A list of one user list answers, with its replacement, alike through a
// check's verifier and a plain one.
TEST_F(VerifierTest, ACheckOverOneUserListTakesItsKind) {
  struct Case {
    uint32_t kind;
    std::u16string entry;
    int32_t expected;
    std::vector<std::u16string> replacements;
  };
  const Case cases[] = {
      {ListKindWords, u"abc", VerifyAccepted, {}},
      {ListKindExclusion, u"abc", VerifyExcluded, {}},
      {ListKindReplaceFinal, u"abc x", VerifyReplaceFinal, {u"x"}},
      {ListKindReplaceOffer, u"abc\ty", VerifyReplaceOffer, {u"y"}},
      {ListKindWords, u"abd", VerifyNotFound, {}},
  };
  for (const Case& c : cases) {
    for (const bool overBuiltList : {false, true}) {
      CheckContext context(0, carryOver);
      UserList list(c.kind, false);
      ASSERT_EQ(list.AddEntry(c.entry.c_str()), ResultOk);
      context.callList[context.callListCount++] = &list;
      CheckOutputBuffer output(64, 4);
      Verifier verifier = overBuiltList ? Verifier(context, Verifier::OverBuiltList{}) : Verifier(context);
      EXPECT_EQ(verifier.VerifyInLexicons(u"abc", &output.record), c.expected) << c.kind << " " << overBuiltList;
      EXPECT_EQ(output.EntryTexts(), c.replacements) << c.kind << " " << overBuiltList;
    }
  }
}

}  // namespace
