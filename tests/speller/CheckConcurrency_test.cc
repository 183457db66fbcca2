// Checks running at once: in one session, whose carry-over state (previous
// word, sentence state) they share, and in several sessions, while a user
// list of the shared session changes. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "include/SpellerInterface.h"

namespace {

// The lexicon id that every check uses as its one lexicon and that the user words are added to.
constexpr int32_t builtinWords = 3;

// A failed init is recorded by EXPECT_EQ but the test goes on, with the session left at -1.
int32_t OpenChecking() {
  InitParams params{0x03000000};
  int32_t session = -1;
  EXPECT_EQ(SpellerInit(&session, &params), 0u);
  return session;
}

struct Checked {
  uint32_t result;
  uint32_t status;
};

// Checks the whole text with room for 4 suggestions in a 64-unit buffer; state is the carry-over
// value the caller passes in, and only the call's result and the output status come back.
Checked CheckText(int32_t session, const std::u16string& text, uint32_t state) {
  const int32_t lexicons[1] = {builtinWords};
  char16_t buffer[64];
  SuggestionEntry entries[4];
  CheckInput in{text.c_str(), lexicons, static_cast<uint32_t>(text.size()), 1, state, 0,
                static_cast<uint32_t>(text.size())};
  CheckOutput out{};
  out.buffer = buffer;
  out.entries = entries;
  out.entryCapacity = 4;
  out.bufferCapacity = 64;
  const uint32_t result = SpellerCheck(session, 2, &in, &out);
  return {result, out.status};
}

TEST(CheckConcurrencyTest, ChecksShareASessionWhileItsListsChange) {
  const int32_t shared = OpenChecking();
  ASSERT_EQ(SpellerSetOptions(shared, 0, OptionRepeatedWords), 0u);
  // All the words of the checked texts are added to the shared list, so every status the threads
  // accept stays within the set listed below.
  for (const char16_t* word : {u"kala", u"guolli", u"sabme"}) ASSERT_EQ(SpellerAddUdr(shared, builtinWords, word), 0u);
  ASSERT_EQ(SpellerAddChangeUdr(shared, 1, u"xyz", u"kala"), 0u);

  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Four checker threads of 200 checks each; (t + i) % 4 starts each thread on a different text,
    // so at any moment the threads tend to check different texts, and the state alternates between
    // 1 and 0.
    threads.emplace_back([&, t] {
      const std::u16string texts[] = {u"kala guolli. sabme", u"guolli guolli", u"sabme, xyz kala",
                                      u"kala! guolli"};
      for (int i = 0; i < 200; ++i) {
        const Checked c = CheckText(shared, texts[(t + i) % 4], i % 2 == 0 ? 1u : 0u);
        // The carry-over state of other checks may make any word repeated.
        if (c.result != 0 || (c.status != 0 && c.status != 2 && c.status != 11 && c.status != 1)) failed = true;
      }
    });
  }
  // The list-changing thread builds 100 distinct words, 'v' then i % 26 then i / 26 as letters: i
  // = 27 gives "vbb", i = 99 gives "vvd".
  threads.emplace_back([&] {
    for (int i = 0; i < 100; ++i) {
      const std::u16string word = {u'v', static_cast<char16_t>(u'a' + i % 26), static_cast<char16_t>(u'a' + i / 26)};
      if (SpellerAddUdr(shared, builtinWords, word.c_str()) != 0) failed = true;
      // Each added word is deleted again at once, so the builtin list ends with the words it had
      // before the threads started.
      if (SpellerDelUdr(shared, builtinWords, word.c_str()) != 0) failed = true;
      if (SpellerAddChangeUdr(shared, 0, word.c_str(), u"kala") != 0) failed = true;
    }
  });
  // Two threads of 20 rounds, each round in a session of its own that no other thread touches.
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        const int32_t own = OpenChecking();
        if (SpellerSetOptions(own, 0, OptionRepeatedWords) != 0) failed = true;
        if (SpellerAddUdr(own, builtinWords, u"oma") != 0) failed = true;
        // Alone in its session, the check sees only its own carry-over.
        const Checked c = CheckText(own, u"oma oma", 0);
        if (c.result != 0 || c.status != 11) failed = true;
        // A single "oma" with state 1 must give the same status 11 as the repeated pair with state
        // 0.
        if (CheckText(own, u"oma", 1).status != 11) failed = true;
        if (SpellerTerminate(own, 0) != 0) failed = true;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(failed);
  // After the joins the shared list still holds "guolli" and "sabme", since the changing thread
  // deleted only its own v-words.
  EXPECT_EQ(CheckText(shared, u"guolli sabme", 0).status, 0u);
  EXPECT_EQ(SpellerTerminate(shared, 0), 0u);
}

}  // namespace
