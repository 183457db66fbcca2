// Suggestions and anagrams running at once: in one session, while its
// built-in word list changes, and in sessions of their own. Run under
// ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/BuildLanguage.h"
#include "include/SpellerInterface.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// The id each check passes as its second lexicon, and the list the editing thread adds "guollu" to
// and deletes it from.
constexpr int32_t builtinWordList = 3;

// Starts a session and opens the file at path as a lexicon, writing its id into lexicon. A failed
// init or open is recorded as a test failure, but the session is still returned.
int32_t OpenWithLexicon(const std::u16string& path, int32_t& lexicon) {
  InitParams params{0x03000000};
  int32_t session = -1;
  EXPECT_EQ(SpellerInit(&session, &params), 0u);
  LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  EXPECT_EQ(SpellerOpenLex(session, &in, &out), 0u);
  lexicon = out.lexicon;
  return session;
}

// The number of suggestions, or -1 when the call failed.
int Suggest(int32_t session, int32_t lexicon, const std::u16string& word, uint32_t command) {
  // Each check looks the word up in the opened file's lexicon and in the built-in list together.
  const int32_t lexicons[2] = {lexicon, builtinWordList};
  char16_t buffer[256];
  SuggestionEntry entries[8];
  CheckInput in{word.c_str(), lexicons, static_cast<uint32_t>(word.size()), 2, 0, 0,
                static_cast<uint32_t>(word.size())};
  // The output's capacities, 8 entries and 256 characters, match the arrays above so the engine
  // never writes past them.
  CheckOutput out{buffer, entries, 0, 0, 0, 0, 0, 0, 8, 0, 256};
  // A failed call and a nonzero status both give -1, so every caller has to tell only failure from
  // a count.
  if (SpellerCheck(session, command, &in, &out) != 0 || out.status != 0) return -1;
  return static_cast<int>(out.entryCount);
}

TEST(SuggestConcurrencyTest, SuggestionsRunTogetherWhileAListChanges) {
  TempFolder folder;
  const std::vector<FlaggedWord> words = {{u"guolle"}, {u"guolli"}, {u"sabme"}, {u"ka-la"}, {u"lobe"},
                                          {u"bole"},   {u"ka", "NnB"}, {u"mi", "NnE"}};
  const Bytes file = WriteLexiconFile(lexiconFiles::HeaderFor(BuildLanguage),
                                      lexiconFiles::RequiredSections(FlaggedWordTrie(words)));
  folder.Write("main.lex", lexiconFiles::AsString(file));
  const std::u16string path = folder.Wide("main.lex");
  int32_t sharedLexicon = -1;
  const int32_t shared = OpenWithLexicon(path, sharedLexicon);

  // Atomic because all six threads may set it; they report through it rather than stopping at the
  // first bad result.
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  // Four threads share one session and lexicon. Each starts at its own word, (t + i) % 5, so the
  // threads differ at each step. Command 7 runs when i is a multiple of 3 (34 of the 100 calls)
  // and command 3 runs otherwise.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const std::u16string misspelt[] = {u"guoll", u"sabm", u"kala", u"kamii", u"elob"};
      for (int i = 0; i < 100; ++i) {
        const uint32_t command = i % 3 == 0 ? 7u : 3u;
        if (Suggest(shared, sharedLexicon, misspelt[(t + i) % 5], command) < 0) failed = true;
      }
    });
  }
  // A fifth thread opens its own session on the same file and must get exactly two suggestions
  // every time, while the shared session is busy.
  threads.emplace_back([&] {
    int32_t lexicon = -1;
    const int32_t own = OpenWithLexicon(path, lexicon);
    for (int i = 0; i < 100; ++i)
      if (Suggest(own, lexicon, u"guollx", 3) != 2) failed = true;
    EXPECT_EQ(SpellerTerminate(own, 1), 0u);
  });
  // The sixth thread changes the shared session's built-in list while the four threads above read
  // it. Each add and each delete must return 0.
  threads.emplace_back([&] {
    for (int i = 0; i < 100; ++i) {
      if (SpellerAddUdr(shared, builtinWordList, u"guollu") != 0) failed = true;
      if (SpellerDelUdr(shared, builtinWordList, u"guollu") != 0) failed = true;
    }
  });
  // Every thread uses the shared session, so it is terminated only after all have joined.
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(failed.load());
  EXPECT_EQ(SpellerTerminate(shared, 1), 0u);
}

}  // namespace
