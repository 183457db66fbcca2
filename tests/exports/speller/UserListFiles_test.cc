// Word lists and exclusion lists in their files, opened, changed and closed
// through the exports. Expected file contents are written out as bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tests/exports/UserLists.h"

namespace {

using namespace std::string_literals;

// Each test gets its own temporary folder. Open writes the given bytes there, opens them as a list
// and returns the handle; a failed open is only an expectation, so the test continues.
class UserListFilesTest : public SessionTest {
 protected:
  TempFolder folder;

  int32_t Open(const std::string& name, const std::string& bytes, uint32_t type = LexiconTypeWordList) {
    folder.Write(name, bytes);
    const OpenedList opened = OpenList(session, folder.Wide(name), type);
    EXPECT_EQ(opened.result, ResultOk) << name;
    return opened.handle;
  }
};

TEST_F(UserListFilesTest, EveryEncodingIsReadAndWrittenBackInItsOwnForm) {
  struct Case {
    const char* name;
    std::string before;
    Strings listed;
    // The file bytes expected once "bb" has been added. Adding rewrites the file sorted, with
    // every line ending in CRLF.
    std::string after;  // once "bb" was added
  };
  // With no byte-order mark a file is read as code page 1252. A mark keeps its encoding through
  // the rewrite. Two bytes of an incomplete UTF-8 mark count as two 1252 letters, and a lone CR
  // ends a line just as LF does.
  const Case cases[] = {
      {"cp1252 without line end", "abc", {u"abc"}, "abc\r\nbb\r\n"},
      {"cp1252 lines", "def\r\nabc\nghi", {u"abc", u"def", u"ghi"}, "abc\r\nbb\r\ndef\r\nghi\r\n"},
      {"cp1252 letters", "\xe1ma\r\n\xe8ne", {u"\u00e1ma", u"\u00e8ne"}, "bb\r\n\xe1ma\r\n\xe8ne\r\n"},
      {"utf-16le", "\xff\xfe" "a\0b\0\r\0\n\0"s, {u"ab"}, "\xff\xfe" "a\0b\0\r\0\n\0b\0b\0\r\0\n\0"s},
      {"utf-16be", "\xfe\xff\0a\0b\0\n"s, {u"ab"}, "\xfe\xff\0a\0b\0\r\0\n\0b\0b\0\r\0\n"s},
      {"utf-8", "\xef\xbb\xbf" "\xc5\x8b" "a\n", {u"\u014ba"}, "\xef\xbb\xbf" "bb\r\n\xc5\x8b" "a\r\n"},
      {"utf-8 beyond 16 bits", "\xef\xbb\xbf" "x\xf0\x9f\x98\x80", {u"x\U0001F600"},
       "\xef\xbb\xbf" "bb\r\nx\xf0\x9f\x98\x80\r\n"},
      {"two bytes of a mark", "\xef\xbb", {u"\u00ef\u00bb"}, "bb\r\n\xef\xbb\r\n"},
      {"lone CR line ends", "abc\rdef\rghi", {u"abc", u"def", u"ghi"}, "abc\r\nbb\r\ndef\r\nghi\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reuses the name "list.txt". The close at the end of the loop lets the next case
    // open it fresh.
    const int32_t handle = Open("list.txt", c.before);
    EXPECT_EQ(ListStrings(session, handle), c.listed);
    EXPECT_EQ(Speller().AddUdr(session, handle, u"bb"), ResultOk);
    EXPECT_EQ(folder.Read("list.txt"), c.after);
    EXPECT_EQ(Speller().CloseLex(session, handle, 0), ResultOk);
  }
}

TEST_F(UserListFilesTest, CodePage1252FilesRoundTripByteForByte) {
  // Every byte from 0x80 up, the five that 1252 leaves undefined included,
  // as one-letter words behind an 'x'.
  std::string before;
  // The loop makes 128 bytes from 0x80 to 0xFF, less two skipped ones, which gives the 126 entries
  // checked below.
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0xA0 || b == 0xAD) continue;  // a blank and a soft hyphen change the entry
    before += 'x';
    before += static_cast<char>(b);
    before += "\r\n";
  }
  const int32_t handle = Open("cp.txt", before);
  EXPECT_EQ(ListStrings(session, handle).size(), 126u);
  // Deleting a word that is absent still succeeds and rewrites the file, which is how the round
  // trip is forced here.
  EXPECT_EQ(Speller().DelUdr(session, handle, u"absent"), ResultOk);
  const std::string after = folder.Read("cp.txt");
  // Sorted by unit value now, but the same lines, byte for byte.
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(lines(after), lines(before));
}

TEST_F(UserListFilesTest, LanguageLineDecidesWhichRequestsTheListMeets) {
  struct Case {
    std::string file;
    uint32_t expected;
    uint32_t result;
    uint32_t language;
  };
  // 1083 is 0x43B and 5179 is 0x143B. A request of 0 or 0xFFFF meets any file. A "#LID" line with
  // no number reports 0xFFFF, and so does one that is not the first line. Blanks and trailing text
  // after the number are allowed.
  const Case cases[] = {
      {"#LID 1083\r\nabc\r\n", 0x143B, ResultUserListLanguageMismatch, 0x043B},
      {"#LID 1083\r\nabc\r\n", 0x043B, ResultOk, 0x043B},
      {"#LID1083\r\nabc\r\n", 0x1043B, ResultOk, 0x043B},  // high bits of the request ignored
      {"#LID 1083\r\nabc\r\n", 0, ResultOk, 0x043B},
      {"#LID 1083\r\nabc\r\n", 0xFFFF, ResultOk, 0x043B},
      {"#LID \t 5179 trailing\r\nabc\r\n", 0x143B, ResultOk, 0x143B},
      {"#LID x\r\nabc\r\n", 0x143B, ResultOk, 0xFFFF},
      {"# words\r\n#LID 1083\r\nabc\r\n", 0x143B, ResultOk, 0xFFFF},
      {"abc\r\n", 0x143B, ResultOk, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.Write("lid.txt", c.file);
    const OpenedList opened = OpenList(session, folder.Wide("lid.txt"), LexiconTypeWordList, false, c.expected);
    EXPECT_EQ(opened.result, c.result);
    // Only the low half is compared, because OpenList leaves the high half of the slot at its fill
    // value, checked on the next line.
    EXPECT_EQ(opened.language & 0xFFFF, c.language);
    // Only the low half of the language slot is written.
    EXPECT_EQ(opened.language >> 16, 0xEEEEu);
    EXPECT_EQ(opened.readOnly, 0u);
    // A refused open returns handle -1 and leaves nothing to close.
    if (c.result != ResultOk) {
      EXPECT_EQ(opened.handle, -1);
      continue;
    }
    EXPECT_EQ(Speller().CloseLex(session, opened.handle, 0), ResultOk);
  }
}

TEST_F(UserListFilesTest, RewritingDropsCommentsSortsAndKeepsTheLanguage) {
  const int32_t handle = Open("c.txt", "#LID 1083\r\n# mine\r\n  lead\r\nzeta \t \r\n \t \r\n#LID 5179\r\nalpha\r\n");
  // Leading blanks belong to the word, while trailing blanks, blank lines and comments are
  // dropped. A "#LID" line that is not first is not read as a word.
  EXPECT_EQ(ListStrings(session, handle), (Strings{u"  lead", u"alpha", u"zeta"}));
  EXPECT_EQ(Speller().AddUdr(session, handle, u"beta"), ResultOk);
  // The rewrite keeps only the first line's language. The later "#LID 5179" line and the comment
  // are gone.
  EXPECT_EQ(folder.Read("c.txt"), "#LID 1083\r\n  lead\r\nalpha\r\nbeta\r\nzeta\r\n");

  // Language 0 is written as no language line at all.
  const int32_t zero = Open("z.txt", "#LID 0\r\nabc\r\n");
  EXPECT_EQ(Speller().AddUdr(session, zero, u"abd"), ResultOk);
  EXPECT_EQ(folder.Read("z.txt"), "abc\r\nabd\r\n");
}

TEST_F(UserListFilesTest, HyphensKeepTheirFileForm) {
  const int32_t handle = Open("h.txt", "ab\xad" "c\r\na-b\r\n");
  // Listing sorts by unit value, so "a-b" comes before "ab" with its soft hyphen.
  EXPECT_EQ(ListStrings(session, handle), (Strings{u"a-b", u"ab\u00adc"}));
  EXPECT_EQ(Speller().AddUdr(session, handle, u"e-mail"), ResultOk);
  EXPECT_EQ(Speller().AddUdr(session, handle, u"ki\u00adla"), ResultOk);
  EXPECT_EQ(folder.Read("h.txt"), "a-b\r\nab\xad" "c\r\ne-mail\r\nki\xad" "la\r\n");
  // A hyphenation point never counts in the key: the same word without it
  // replaces the entry.
  EXPECT_EQ(Speller().AddUdr(session, handle, u"abc"), ResultOk);
  EXPECT_EQ(ListStrings(session, handle), (Strings{u"a-b", u"abc", u"e-mail", u"ki\u00adla"}));

  // A non-breaking hyphen read from a file is written back as '-'.
  const int32_t utf8 = Open("n.txt", "\xef\xbb\xbf" "a\xe2\x80\x91" "b\n");
  // The add triggers the rewrite that turns the file's non-breaking hyphen into '-'.
  EXPECT_EQ(Speller().AddUdr(session, utf8, u"c"), ResultOk);
  EXPECT_EQ(folder.Read("n.txt"), "\xef\xbb\xbf" "a-b\r\nc\r\n");
}

TEST_F(UserListFilesTest, AChangeByAnotherProgramIsReadBeforeTheNextChange) {
  const int32_t handle = Open("x.txt", "old\r\n");
  folder.Write("x.txt", "other\r\nwords\r\n");
  // The list held "old", but the add reads the file again first, so "old" is gone and the other
  // program's words are kept.
  EXPECT_EQ(Speller().AddUdr(session, handle, u"new"), ResultOk);
  EXPECT_EQ(folder.Read("x.txt"), "new\r\nother\r\nwords\r\n");
}

TEST_F(UserListFilesTest, DeletingAndClearingRewriteTheFile) {
  const int32_t handle = Open("d.txt", "# note\r\nb\r\na\r\nc\r\n");
  // Even a delete that changes nothing rewrites the file and drops its comment. Clearing leaves an
  // empty file and a count of 0.
  EXPECT_EQ(Speller().DelUdr(session, handle, u"absent"), ResultOk);
  EXPECT_EQ(folder.Read("d.txt"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(Speller().DelUdr(session, handle, u"b"), ResultOk);
  EXPECT_EQ(folder.Read("d.txt"), "a\r\nc\r\n");
  EXPECT_EQ(Speller().ClearUdr(session, handle), ResultOk);
  EXPECT_EQ(folder.Read("d.txt"), "");
  uint32_t count = 9;
  EXPECT_EQ(Speller().GetSizeUdr(session, handle, &count), ResultOk);
  EXPECT_EQ(count, 0u);
}

TEST_F(UserListFilesTest, AReadOnlyFileIsNeverRewritten) {
  folder.Write("ro.txt", "abc\r\n");
  folder.MakeReadOnly("ro.txt");
  const OpenedList opened = OpenList(session, folder.Wide("ro.txt"));
  ASSERT_EQ(opened.result, ResultOk);
  // The read-only flag is reported at open. Add, delete and clear then all give ResultReadOnly and
  // leave the file as it was.
  EXPECT_EQ(opened.readOnly, 1u);
  EXPECT_EQ(Speller().AddUdr(session, opened.handle, u"new"), ResultReadOnly);
  EXPECT_EQ(Speller().DelUdr(session, opened.handle, u"abc"), ResultReadOnly);
  EXPECT_EQ(Speller().ClearUdr(session, opened.handle), ResultReadOnly);
  EXPECT_EQ(folder.Read("ro.txt"), "abc\r\n");
  EXPECT_EQ(Speller().CloseLex(session, opened.handle, 0), ResultOk);
}

TEST_F(UserListFilesTest, MissingFilesAndFolders) {
  EXPECT_EQ(OpenList(session, folder.Wide("none.txt")).result, ResultUserListMissing);
  // A missing file opened without creation gives ResultUserListMissing with handle -1.
  EXPECT_EQ(OpenList(session, folder.Wide("none.txt")).handle, -1);

  // A folder in the place of the file is never replaced by a new list.
  std::filesystem::create_directory(folder.Path("dir"));
  // Even with creation asked for, a folder at the path gives ResultUserListMissing and stays a
  // folder.
  EXPECT_EQ(OpenList(session, folder.Wide("dir"), LexiconTypeWordList, true).result, ResultUserListMissing);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("dir")));

  // A missing file with creation is an empty list, written when it closes.
  const OpenedList created = OpenList(session, folder.Wide("new.txt"), LexiconTypeExclusionList, true);
  ASSERT_EQ(created.result, ResultOk);
  // A created list has language 0xFFFF. Its file appears only at close, and then it is empty.
  EXPECT_EQ(created.language & 0xFFFF, 0xFFFFu);
  EXPECT_FALSE(folder.Exists("new.txt"));
  EXPECT_EQ(Speller().CloseLex(session, created.handle, 0), ResultOk);
  EXPECT_EQ(folder.Read("new.txt"), "");
}

TEST_F(UserListFilesTest, AListThatCannotBeSavedKeepsItsWordsUntilForced) {
  const std::u16string path = folder.Wide("no/such/folder/list.txt");
  // With creation the open succeeds although the folders do not exist, because nothing is written
  // until a change.
  const OpenedList opened = OpenList(session, path, LexiconTypeWordList, true);
  ASSERT_EQ(opened.result, ResultOk);
  // The save fails, but the word stays in memory, so the count is 1.
  EXPECT_EQ(Speller().AddUdr(session, opened.handle, u"sana"), ResultUserListWriteFailed);
  uint32_t count = 0;
  EXPECT_EQ(Speller().GetSizeUdr(session, opened.handle, &count), ResultOk);
  EXPECT_EQ(count, 1u);
  // An unforced close fails and keeps the list open. A forced close (1) removes it, after which
  // its id is unknown.
  EXPECT_EQ(Speller().CloseLex(session, opened.handle, 0), ResultUserListWriteFailed);
  EXPECT_EQ(Speller().GetSizeUdr(session, opened.handle, &count), ResultOk);
  EXPECT_EQ(Speller().CloseLex(session, opened.handle, 1), ResultOk);
  EXPECT_EQ(Speller().CloseLex(session, opened.handle, 0), ResultBadLexiconId);

  // Terminate stops at the list it cannot save, and forced ends the session.
  const int32_t other = OpenSession();
  const OpenedList again = OpenList(other, path, LexiconTypeWordList, true);
  ASSERT_EQ(again.result, ResultOk);
  EXPECT_EQ(Speller().AddUdr(other, again.handle, u"sana"), ResultUserListWriteFailed);
  // An unforced Terminate stops at a list it cannot save and keeps the session. Forced, it ends
  // the session, and the handle is then refused.
  EXPECT_EQ(Speller().Terminate(other, 0), ResultUserListWriteFailed);
  EXPECT_EQ(Speller().GetSizeUdr(other, again.handle, &count), ResultOk);
  EXPECT_EQ(Speller().Terminate(other, 1), ResultOk);
  EXPECT_EQ(Speller().GetSizeUdr(other, again.handle, &count), ResultBadHandle);
}

TEST_F(UserListFilesTest, WordsWithoutAWordAreRefusedAndNothingIsWritten) {
  const int32_t handle = Open("w.txt", "# kept until a change\r\nabc\r\n");
  const std::string before = folder.Read("w.txt");
  // A word starting with a space or a no-break space is refused. For pairs, a bad source gives
  // ResultEmptyWord and a bad replacement gives ResultBadEntry.
  EXPECT_EQ(Speller().AddUdr(session, handle, u" abc"), ResultBadEntry);
  EXPECT_EQ(Speller().AddUdr(session, handle, u"\u00a0abc"), ResultBadEntry);
  EXPECT_EQ(Speller().DelUdr(session, handle, u" abc"), ResultBadEntry);
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u" x", u"y"), ResultEmptyWord);
  EXPECT_EQ(Speller().AddChangeUdr(session, 0, u"x", u" y"), ResultBadEntry);
  // Nothing is written by any refused call, so the comment line, which a rewrite would drop, is
  // still there, and list 1 is still empty.
  EXPECT_EQ(folder.Read("w.txt"), before);
  EXPECT_EQ(ListStrings(session, 1), Strings{});
}

TEST_F(UserListFilesTest, WordsOutsideTheFilesCodePageAreRefused) {
  const int32_t handle = Open("cp.txt", "abc\r\n");
  // U+014B has no byte in 1252 and is refused. U+0161 and U+20AC do have one each, 0x9A and 0x80.
  EXPECT_EQ(Speller().AddUdr(session, handle, u"\u014bbc"), ResultBadEntry);
  EXPECT_EQ(Speller().AddUdr(session, handle, u"\u0161ab\u20ac"), ResultOk);  // both are in 1252
  EXPECT_EQ(folder.Read("cp.txt"), "abc\r\n\x9a" "ab\x80\r\n");
  // A UTF-16 file takes any unit.
  const int32_t wide = Open("w.txt", "\xff\xfe" "a\0"s);
  EXPECT_EQ(Speller().AddUdr(session, wide, u"\u014b"), ResultOk);
}

}  // namespace
