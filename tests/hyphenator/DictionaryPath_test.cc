// Where the dictionary of a pattern file lies: the file's name alone is
// rewritten, never a folder or a server's name.
#include "hyphenator/HyphenatorInstance.h"

#include <gtest/gtest.h>

namespace {

TEST(DictionaryPath, OnlyTheFileNameIsRewritten) {
  struct Case {
    std::u16string pattern, dictionary;
  };
  const Case cases[] = {
      {u"x\\hyph-pat.bin", u"x\\hyph-dic.bin"},
      {u"x\\hyph.bin", u"x\\hyph-dic.bin"},
      {u"x\\hyph", u"x\\hyph-dic"},
      {u"C:\\patterns\\se.pat", u"C:\\patterns\\se.dic"},
      {u"x\\HYPH-PAT.BIN", u"x\\HYPH-PAT-dic.BIN"},
      {u"C:\\rel.2\\hyph", u"C:\\rel.2\\hyph-dic"},
      {u"\\\\patsrv\\share\\hyph.bin", u"\\\\patsrv\\share\\hyph-dic.bin"},
      {u"/srv/pat.d/hyph", u"/srv/pat.d/hyph-dic"},
      {u"hyph.pat.pat", u"hyph.dic.pat"},  // the first "pat" of the name
      {u"a.b.c", u"a.b-dic.c"},            // before the name's last '.'
      {u"pat", u"dic"},
      {u"dir\\", u"dir\\-dic"},
      {u"", u"-dic"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeriveDictionaryPath(c.pattern), c.dictionary);
}

}  // namespace
