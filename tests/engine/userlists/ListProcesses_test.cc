// Processes that change one list file: a close after another process's add,
// several processes adding at once, and saves in place killed at any
// moment. Each route is taken on purpose: the normal one (the new list is
// written beside the file and renamed over it) and the one for a folder
// that takes no new file (the file is rewritten in place), which the
// failure layer makes, for root as well.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/InterfaceRecords.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/files/FileTest.h"
#include "tests/engine/userlists/ListSession.h"
#include "tests/platform/FileFailures.h"

namespace {

enum class ProcessRoute { Normal, InPlace };

void TakeRoute(ProcessRoute route, const std::u16string& path) {
  if (route == ProcessRoute::InPlace) platform::failures::RefuseNewFilesBeside(path.c_str());
}

std::u16string Word(int number) {
  const std::string digits = std::to_string(1000000 + number).substr(1);
  return u"w" + std::u16string(digits.begin(), digits.end());
}

// Runs part in a child of this process; its exit code (part's result), or
// -1 when the child did not end by itself.
template <class Part>
pid_t Start(Part part) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(part() ? 0 : 1);
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ListProcessesTest : public FileTest {};

TEST_F(ListProcessesTest, AClosedListKeepsTheWordThatAnotherProcessAddedSince) {
  struct Case {
    const char* name;
    ProcessRoute route;
    bool terminate;  // else the list is closed
  };
  const Case cases[] = {{"normal route, close", ProcessRoute::Normal, false},
                        {"normal route, terminate", ProcessRoute::Normal, true},
                        {"in place, close", ProcessRoute::InPlace, false},
                        {"in place, terminate", ProcessRoute::InPlace, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("list.txt", "alpha\r\n");
    const std::u16string path = folder.Wide("list.txt");
    TakeRoute(c.route, path);
    ListSession first(path);
    // The first process's word stays in memory only: its save fails.
    if (c.route == ProcessRoute::Normal) platform::failures::FailNextReplace();
    if (c.route == ProcessRoute::InPlace) platform::failures::FailNextOpen();
    EXPECT_EQ(first.engine.Dictionary().AddUdr(first.handle, u"beta"), ResultUserListWriteFailed);

    const pid_t other = Start([&] {
      ListSession second(path);
      return second.engine.Dictionary().AddUdr(second.handle, u"gamma") == ResultOk && second.engine.Terminate(0) == ResultOk;
    });
    ASSERT_EQ(Wait(other), 0);
    EXPECT_EQ(folder.Read("list.txt"), "alpha\r\ngamma\r\n");

    EXPECT_EQ(c.terminate ? first.engine.Terminate(0) : first.engine.CloseLex(first.handle, 0), ResultOk);
    EXPECT_EQ(folder.Read("list.txt"), "alpha\r\nbeta\r\ngamma\r\n");
    if (!c.terminate) {
      EXPECT_EQ(first.engine.Terminate(0), ResultOk);
    }
    platform::failures::Clear();
  }
}

TEST_F(ListProcessesTest, FourProcessesAddingInPlaceAllHaveTheirTurn) {
  constexpr int processes = 4, wordsEach = 500;
  folder.Write("shared.txt", "start\r\n");
  const std::u16string path = folder.Wide("shared.txt");
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p)
    children.push_back(Start([&, p] {
      TakeRoute(ProcessRoute::InPlace, path);
      ListSession session(path);
      for (int i = 0; i < wordsEach; ++i)
        if (session.engine.Dictionary().AddUdr(session.handle, Word(p * wordsEach + i).c_str()) != ResultOk) return false;
      return session.engine.Terminate(0) == ResultOk;
    }));
  for (const pid_t child : children) EXPECT_EQ(Wait(child), 0) << "an add failed";
  const std::vector<std::string> lines = Lines(folder.Read("shared.txt"));
  EXPECT_EQ(lines.size(), static_cast<size_t>(processes * wordsEach + 1));
  EXPECT_EQ(folder.FileCount(), 1u);
}

TEST_F(ListProcessesTest, ASaveInPlaceKilledAtAnyMomentLeavesTheListOldOrNewAndWhole) {
  constexpr int initialWords = 3000, rounds = 25;
  std::string initial;
  for (int i = 0; i < initialWords; ++i) {
    const std::u16string word = Word(2 * i);
    initial += std::string(word.begin(), word.end()) + "\r\n";
  }
  folder.Write("k.txt", initial);
  const std::u16string path = folder.Wide("k.txt");
  std::mt19937 random(20240611);
  int added = 0;  // words that earlier rounds may have added, odd numbers
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    const int first = added;
    const pid_t child = Start([&] {
      TakeRoute(ProcessRoute::InPlace, path);
      UserList list(ListKindWords, true);
      if (list.Load(path.c_str(), 0) != ResultOk) return false;
      for (int i = first;; ++i) list.AddEntry(Word(2 * i + 1).c_str());
    });
    const timespec pause{0, static_cast<long>(std::uniform_int_distribution<int>(1, 40)(random)) * 1000000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    EXPECT_EQ(Wait(child), -1);

    // Reading the list puts back what a killed save replaced.
    UserList list(ListKindWords, true);
    ASSERT_EQ(list.Load(path.c_str(), 0), ResultOk);
    std::set<std::u16string> words;
    for (size_t i = 0; i < list.GetSize(); ++i) words.insert(list.Entry(i));
    ASSERT_EQ(words.size(), list.GetSize());
    for (int i = 0; i < initialWords; ++i) ASSERT_EQ(words.count(Word(2 * i)), 1u) << i;
    // The words added are the first ones of the children's sequence, none
    // cut: old or new, whole.
    const int now = static_cast<int>(words.size()) - initialWords;
    ASSERT_GE(now, added);
    for (int i = 0; i < now; ++i) ASSERT_EQ(words.count(Word(2 * i + 1)), 1u) << i;
    const std::vector<std::string> lines = Lines(folder.Read("k.txt"));
    ASSERT_EQ(lines.size(), words.size());
    for (const std::string& line : lines) ASSERT_EQ(line.size(), 8u) << line;
    added = now;
  }
  EXPECT_EQ(folder.FileCount(), 1u);
}

}  // namespace
