// The benchmarks' text: our speller gets the same words in UTF-16 as the
// peers get in UTF-8, beyond the basic plane too.
#include "benchmarks/PeerText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PeerText, WordsBeyondTheBasicPlaneReachUsAsSurrogatePairs) {
  // No plain letter in either word, so neither is misspelt or capitalised.
  const std::vector<std::string> ranked = {"\xF0\x9F\x98\x80\xC3\xA1", "\xF4\x8F\xBF\xBF"};
  const Text text = MakeText(ranked, 2, Spread::Uniform);
  ASSERT_EQ(text.tokens.size(), 2u);
  ASSERT_EQ(text.words.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::u16string word = text.units.substr(text.words[i].start, text.words[i].length);
    if (text.tokens[i] == ranked[0]) {
      EXPECT_EQ(word, u"\xD83D\xDE00\u00E1");
    } else {
      EXPECT_EQ(text.tokens[i], ranked[1]);
      EXPECT_EQ(word, u"\xDBFF\xDFFF");
    }
  }
  EXPECT_EQ(text.misspelt, 0u);
}

}  // namespace
