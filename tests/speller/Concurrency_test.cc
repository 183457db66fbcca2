// Several host threads at once: some change and list the words of one
// session, others open and close sessions of their own. Run under
// ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "include/SpellerInterface.h"
#include "tests/support/TempFolder.h"

namespace {

int32_t Open() {
  InitParams params{0x03000000};
  int32_t session = -1;
  EXPECT_EQ(SpellerInit(&session, &params), 0u);
  return session;
}

TEST(ConcurrencyTest, ChangesListingsAndSessionsInParallel) {
  // The file list starts with the single word "alku".
  TempFolder folder;
  folder.Write("shared.txt", "alku\r\n");
  const int32_t session = Open();
  const std::u16string path = folder.Wide("shared.txt");
  LexiconOpenIn in{path.c_str(), 0, 2, 0xFFFF};
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  ASSERT_EQ(SpellerOpenLex(session, &in, &out), 0u);
  // The id of the file-backed list, which the writers share with the builtin list below.
  const int32_t fileList = out.lexicon;
  constexpr int32_t builtinWords = 3;

  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        // The third letter is the thread's own, so no two threads ever add the same word and the
        // count at the end can be worked out: thread 0, i = 39 gives "saabn".
        const std::u16string word = {u's', u'a', static_cast<char16_t>(u'a' + t),
                                     static_cast<char16_t>(u'a' + i / 26), static_cast<char16_t>(u'a' + i % 26)};
        // Even i go to the builtin list and odd i to the file list.
        const int32_t list = i % 2 == 0 ? builtinWords : fileList;
        if (SpellerAddUdr(session, list, word.c_str()) != 0) failed = true;
        if (i % 3 == 0 && SpellerDelUdr(session, list, word.c_str()) != 0) failed = true;
        if (SpellerAddChangeUdr(session, 0, word.c_str(), u"korvaus") != 0) failed = true;
      }
    });
  }
  // Two listing threads read both lists while the writers change them; only the return codes are
  // checked, since the contents shift under them.
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&] {
      char16_t buffer[8192];
      for (int i = 0; i < 60; ++i) {
        CheckOutput listing{};
        listing.buffer = buffer;
        listing.bufferCapacity = 8192;
        uint32_t count = 0;
        if (SpellerGetListUdr(session, i % 2 == 0 ? builtinWords : fileList, 0, &listing) != 0) failed = true;
        if (SpellerGetSizeUdr(session, fileList, &count) != 0) failed = true;
      }
    });
  }
  // Sessions of their own, whose additions never reach the shared file list that is counted at the
  // end.
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 30; ++i) {
        const int32_t own = Open();
        if (SpellerAddUdr(own, builtinWords, u"oma") != 0) failed = true;
        if (SpellerTerminate(own, 0) != 0) failed = true;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(failed);

  uint32_t count = 0;
  EXPECT_EQ(SpellerGetSizeUdr(session, fileList, &count), 0u);
  // Per thread, 20 odd i land in the file list and 7 of them (3, 9, 15, 21, 27, 33, 39) are
  // multiples of 3 and deleted, leaving 13; 3 × 13 + 1 = 40.
  EXPECT_EQ(count, 1u + 3 * 20 - 3 * 7);  // alku, each thread's odd words, less the deleted ones
  EXPECT_EQ(SpellerTerminate(session, 0), 0u);
}

}  // namespace
