// Hyphenator calls at once, with the exports linked in: checks on one
// instance and on several while the lexicon of one is opened anew, checks
// while it is closed and opened again, and an instance terminated while
// checks run on it. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/BuildLanguage.h"
#include "hyphenator/HyphenatorApi.h"
#include "tests/support/HyphenationFiles.h"
#include "tests/support/TempFolder.h"

namespace {


class HyphenatorConcurrency : public testing::Test {
 protected:
  // Two lexicons that break "kalla" in different places and hold "ka-la"
  // and "bi-la" in their dictionaries.
  void SetUp() override {
    PutHyphenationLexicon(folder, "a", "[patterns]\nl1l\n", {{u"ka-la"}}, BuildLanguage);
    PutHyphenationLexicon(folder, "b", "[patterns]\n1ll\n", {{u"bi-la"}}, BuildLanguage);
  }
  static int32_t NewInstance() {
    const InitParams params{0x03000000};
    int32_t id = 0;
    EXPECT_EQ(HyphenatorInit(&id, &params), 0u);
    return id;
  }
  int32_t Open(int32_t instance, const std::string& name) {
    const std::u16string path = folder.Wide(name + "-pat.bin");
    const LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    EXPECT_EQ(HyphenatorOpenLex(instance, &in, &out), 0u);
    return out.lexicon;
  }
  struct Answer {
    uint32_t result;
    std::u16string marked;  // the word with '-' at its breaks
  };
  static Answer Hyphenate(int32_t instance, int32_t lexicon, const std::u16string& word) {
    uint32_t codes[16] = {};
    char16_t changes[16] = {};
    const int32_t lexicons[] = {lexicon};
    const HyphenInput input{word.c_str(), lexicons, 1};
    HyphenOutput output{codes, changes, 16, 0};
    const uint32_t result = HyphenatorCheck(instance, &input, &output);
    Answer answer{result, {}};
    for (size_t j = 0; j < word.size() && result == 0; ++j) {
      answer.marked += word[j];
      if (codes[j] == 1) answer.marked += u'-';
    }
    return answer;
  }

  TempFolder folder;
};

TEST_F(HyphenatorConcurrency, ChecksRunWhileOneInstanceOpensItsLexiconAgainAndAgain) {
  const int32_t shared = NewInstance();
  const int32_t steady = NewInstance();
  std::atomic<int32_t> sharedLexicon{Open(shared, "a")};
  const int32_t steadyLexicon = Open(steady, "b");
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      while (!done) {
        if (t % 2 == 0) {
          // Either lexicon's answer, or a refusal of an id just replaced.
          const Answer patterns = Hyphenate(shared, sharedLexicon, u"kalla");
          const Answer stored = Hyphenate(shared, sharedLexicon, u"kala");
          if (patterns.result == ResultBadLexiconId || stored.result == ResultBadLexiconId) continue;
          if (patterns.result != 0 || (patterns.marked != u"kal-la" && patterns.marked != u"ka-lla")) ++wrong;
          if (stored.result != 0 || (stored.marked != u"ka-la" && stored.marked != u"kala")) ++wrong;
        } else {
          if (Hyphenate(steady, steadyLexicon, u"kalla").marked != u"ka-lla") ++wrong;
          if (Hyphenate(steady, steadyLexicon, u"bila").marked != u"bi-la") ++wrong;
        }
      }
    });
  }
  for (int i = 0; i < 40; ++i) sharedLexicon = Open(shared, i % 2 == 0 ? "b" : "a");
  done = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(HyphenatorTerminate(shared, 0), 0u);
  EXPECT_EQ(HyphenatorTerminate(steady, 0), 0u);
}

// A check that took the lexicon id before a close answers from that
// lexicon or refuses the id: never from no patterns (the closed state), nor
// from the lexicon opened after the close under a new id.
TEST_F(HyphenatorConcurrency, ChecksDuringACloseAndReopenAnswerFromTheirLexiconOrRefuseIt) {
  const int32_t instance = NewInstance();
  // A lexicon's answers: "kalla" by its patterns, and "kala", which only
  // a's dictionary holds.
  struct Expected {
    const char16_t* patternWord;
    const char16_t* storedWord;
  };
  static constexpr Expected byA{u"kal-la", u"ka-la"};
  static constexpr Expected byB{u"ka-lla", u"kala"};
  // The id in force, and whether it is a's, published together.
  auto publish = [](int32_t lexicon, bool a) {
    return static_cast<uint64_t>(static_cast<uint32_t>(lexicon)) << 1 | (a ? 1 : 0);
  };
  std::atomic<uint64_t> published{publish(Open(instance, "a"), true)};
  std::atomic<bool> done{false};
  std::atomic<int> started{0};
  std::atomic<long> answered{0};
  std::atomic<long> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      ++started;
      while (!done) {
        const uint64_t current = published;
        const auto lexicon = static_cast<int32_t>(static_cast<uint32_t>(current >> 1));
        const Expected& expected = (current & 1) != 0 ? byA : byB;
        for (const bool patterns : {true, false}) {
          const Answer answer = Hyphenate(instance, lexicon, patterns ? u"kalla" : u"kala");
          if (answer.result == ResultBadLexiconId) continue;
          ++answered;
          if (answer.result != 0 || answer.marked != (patterns ? expected.patternWord : expected.storedWord))
            ++wrong;
        }
      }
    });
  }
  while (started < 4) std::this_thread::yield();
  for (int i = 0; i < 3000; ++i) {
    const auto lexicon = static_cast<int32_t>(static_cast<uint32_t>(published >> 1));
    if (HyphenatorCloseLex(instance, lexicon, 0) != 0u) {
      ADD_FAILURE() << "close " << i << " refused";
      break;
    }
    const bool a = i % 2 == 1;
    published = publish(Open(instance, a ? "a" : "b"), a);
    // The lock prefers writers: on a loaded machine this loop could run to
    // its end before a check gets in, so now and then it lets one answer.
    if (i % 100 == 0) {
      const long before = answered;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (answered == before && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
  }
  done = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_GT(answered, 0);
  EXPECT_EQ(wrong, 0) << "of " << answered << " answers";
  EXPECT_EQ(HyphenatorTerminate(instance, 0), 0u);
}

TEST_F(HyphenatorConcurrency, TerminateWaitsForTheChecksInsideTheInstance) {
  const int32_t instance = NewInstance();
  const int32_t lexicon = Open(instance, "a");
  std::atomic<bool> started{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (;;) {
        const Answer answer = Hyphenate(instance, lexicon, u"kalla");
        started = true;
        if (answer.result == ResultBadHandle) return;  // the instance is gone
        if (answer.result != 0 || answer.marked != u"kal-la") ++wrong;
      }
    });
  }
  while (!started) std::this_thread::yield();
  EXPECT_EQ(HyphenatorTerminate(instance, 0), 0u);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
