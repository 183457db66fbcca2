// The loader on a small stack: a thread of 256 KB loads sound files with
// words as long as real words get, and hostile node streams nested far
// deeper than any word, without running out of stack. POSIX threads, since
// std::thread cannot choose its stack size.
#include <pthread.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/BuildLanguage.h"
#include "engine/lexicon/MainLexicon.h"
#include "tests/engine/lexicon/MainLexiconTest.h"

namespace {

using namespace lexiconFiles;

constexpr size_t smallStack = 256 * 1024;

// Runs the function on a thread of its own with the given stack size and
// waits for it; false when the thread could not be started.
bool RunOnStack(size_t stackSize, const std::function<void()>& body) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  const bool sized = pthread_attr_setstacksize(&attributes, stackSize) == 0;
  pthread_t thread;
  auto start = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  const bool started =
      sized && pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&body)) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  return pthread_join(thread, nullptr) == 0;
}

// A "WRDT" whose node stream opens depth nested child lists under the
// root, each node's code a letter; closed tells whether the lists are ended
// again (a very long word) or the stream simply stops (the file ends).
Bytes NestedWordTrie(uint32_t depth, bool closed) {
  Bytes out{lexiconFormat::wordTrieVersion};
  PutFlagTable(out, {defaultAnalysisCode});
  PutUInt24BE(out, depth + 2);
  PutMaskedCode(out, u'+');
  for (uint32_t i = 0; i < depth; ++i) PutMaskedCode(out, static_cast<uint16_t>(u'a' + i % 26));
  if (closed) {
    PutMaskedCode(out, 0);  // the word ends here
    PutUInt16BE(out, 0);
    for (uint32_t i = 0; i < depth + 2; ++i) PutMaskedCode(out, lexiconFormat::NodeListEnd);
  }
  return out;
}

using MainLexiconStackTest = MainLexiconTest;

TEST_F(MainLexiconStackTest, LongWordsLoadOnASmallStack) {
  std::u16string word;
  for (int i = 0; i < 190; ++i) word.push_back(static_cast<char16_t>(u'a' + i % 26));
  const std::u16string path =
      Put(WriteLexiconFile(HeaderFor(BuildLanguage), RequiredSections(WordTrieOf({word, word.substr(0, 20)}))));
  ResultCode result = 0xFFFFFFFF;
  ASSERT_TRUE(RunOnStack(smallStack, [&] {
    MainLexicon lexicon;
    result = lexicon.Load(path.c_str(), 0);
  }));
  EXPECT_EQ(result, ResultOk);
}

TEST_F(MainLexiconStackTest, DeeplyNestedNodeStreamsAreRefusedOnASmallStack) {
  for (const bool closed : {true, false}) {
    for (const uint32_t depth : {5000u, 200000u}) {
      const std::u16string path = Put(
          WriteLexiconFile(HeaderFor(BuildLanguage), RequiredSections(NestedWordTrie(depth, closed))), "deep.lex");
      ResultCode result = ResultOk;
      ASSERT_TRUE(RunOnStack(smallStack, [&] {
        MainLexicon lexicon;
        result = lexicon.Load(path.c_str(), 0);
      }));
      EXPECT_NE(result, ResultOk) << depth << (closed ? " closed" : " open");
    }
  }
}

}  // namespace
