// User lists reached through symbolic links, and names of things that are
// no files (FIFOs, pipes), opened and changed through the exports.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include "tests/support/TempFolder.h"
#include "tests/exports/UserLists.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


class LinkedListsTest : public SessionTest {
 protected:
  TempFolder folder;

  // Windows lets only privileged users (or developer mode) make symbolic
  // links, and wine only pretends to make them: there the link is made by
  // the system's own ln, through the names that wine gives the paths.
  bool Link(const fs::path& target, const std::string& name) {
#ifdef _WIN32
    const auto linkPath = folder.Path(name);
    constexpr DWORD unprivileged = 0x2;
    if ((::CreateSymbolicLinkW(linkPath.c_str(), target.c_str(), unprivileged) ||
         ::CreateSymbolicLinkW(linkPath.c_str(), target.c_str(), 0)) &&
        Listed(name))
      return true;
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
      linkError = "CreateSymbolicLinkW made no link (" + std::to_string(::GetLastError()) + ")";
      return false;
    }
    auto unix = [&](const fs::path& path) {
      char* converted = unixName(path.c_str());
      const std::string text = converted == nullptr ? "" : converted;
      ::HeapFree(::GetProcessHeap(), 0, converted);
      return text;
    };
    // Wine splits the command line by the Windows rules.
    const std::string command =
        "/bin/ln -s \"" + (target.is_absolute() ? unix(target) : target.string()) + "\" \"" + unix(linkPath) + "\"";
    std::wstring wideCommand(command.begin(), command.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, wideCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
      linkError = "wine cannot start ln";
      return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Wine does not wait for a program of the host system: look for the link.
    for (int tries = 0; tries < 1000; ++tries) {
      if (Listed(name)) return true;
      ::Sleep(10);
    }
    linkError = "ln made no link";
    return false;
#else
    std::error_code error;
    fs::create_symlink(target, folder.Path(name), error);
    linkError = error.message();
    return !error;
#endif
  }
  std::string linkError;

#ifdef _WIN32
  // Whether the folder lists the name, which a link to nothing yet also is.
  bool Listed(const std::string& name) const {
    for (auto& entry : fs::directory_iterator(folder.Root()))
      if (entry.path().filename() == name) return true;
    return false;
  }
#endif

  // Windows programs under wine see no difference between a link and its
  // target; there a link replaced by a file of its own shows only in its
  // target, which misses the changes.
  bool IsLink(const std::string& name) const {
#ifdef _WIN32
    const DWORD attributes = ::GetFileAttributesW(folder.Path(name).c_str());
    return wine || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
#else
    return fs::is_symlink(folder.Path(name));
#endif
  }
#ifdef _WIN32
  const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#endif

  // Every name in the folder and in its subfolder "shared".
  size_t Names() const {
    size_t count = folder.FileCount();
    if (folder.Exists("shared"))
      for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder.Path("shared"))) ++count;
    return count;
  }
};

TEST_F(LinkedListsTest, AListBehindLinksKeepsItsLinksAndItsTargetGetsEveryChange) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, fs::path>> links;  // made in this order
  };
  fs::create_directory(folder.Path("shared"));
  const Case cases[] = {
      {"one link", {{"list.txt", folder.Path("shared/words.txt")}}},
      {"a chain of two, the first relative",
       {{"middle.txt", folder.Path("shared/words.txt")}, {"list.txt", "middle.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("shared/words.txt", "aa\r\ndd\r\n");
#ifndef _WIN32
    fs::permissions(folder.Path("shared/words.txt"), fs::perms(0640));
#endif
    for (const auto& [name, target] : c.links)
      if (!Link(target, name)) GTEST_SKIP() << "no symbolic links here: " << linkError;
    const size_t names = Names();

    const OpenedList opened = OpenList(session, folder.Wide("list.txt"));
    ASSERT_EQ(opened.result, ResultOk);
    const struct {
      bool add;
      const char16_t* word;
      const char* after;
    } changes[] = {
        {true, u"bb", "aa\r\nbb\r\ndd\r\n"},
        {true, u"cc", "aa\r\nbb\r\ncc\r\ndd\r\n"},
        {false, u"aa", "bb\r\ncc\r\ndd\r\n"},
    };
    for (const auto& change : changes) {
      EXPECT_EQ(change.add ? Speller().AddUdr(session, opened.handle, change.word)
                           : Speller().DelUdr(session, opened.handle, change.word),
                ResultOk);
      for (const auto& link : c.links) EXPECT_TRUE(IsLink(link.first)) << link.first;
      EXPECT_EQ(folder.Read("shared/words.txt"), change.after);
      EXPECT_EQ(Names(), names) << "a temporary file was left behind";
    }
#ifndef _WIN32
    EXPECT_EQ(fs::status(folder.Path("shared/words.txt")).permissions(), fs::perms(0640));
#endif
    EXPECT_EQ(Speller().CloseLex(session, opened.handle, 0), ResultOk);
    for (const auto& link : c.links) fs::remove(folder.Path(link.first));
  }
}

TEST_F(LinkedListsTest, ALinkToNothingYetIsAListOnlyWhenCreationIsAsked) {
  fs::create_directory(folder.Path("shared"));
  // Made to a file that then goes, since wine lists no link to nothing.
  folder.Write("shared/new.txt", "");
  if (!Link(folder.Path("shared/new.txt"), "list.txt")) GTEST_SKIP() << "no symbolic links here: " << linkError;
  fs::remove(folder.Path("shared/new.txt"));

  EXPECT_EQ(OpenList(session, folder.Wide("list.txt")).result, ResultUserListMissing);
  EXPECT_FALSE(folder.Exists("shared/new.txt"));

  const OpenedList created = OpenList(session, folder.Wide("list.txt"), LexiconTypeWordList, true);
  ASSERT_EQ(created.result, ResultOk);
  EXPECT_EQ(Speller().AddUdr(session, created.handle, u"ii"), ResultOk);
  EXPECT_TRUE(IsLink("list.txt"));
  EXPECT_EQ(folder.Read("shared/new.txt"), "ii\r\n");
  EXPECT_EQ(Speller().AddUdr(session, created.handle, u"hh"), ResultOk);
  EXPECT_TRUE(IsLink("list.txt"));
  EXPECT_EQ(folder.Read("shared/new.txt"), "hh\r\nii\r\n");
  EXPECT_EQ(Names(), 3u);
  EXPECT_EQ(Speller().CloseLex(session, created.handle, 0), ResultOk);
}

// Something that a reader would wait on forever: a FIFO without a writer,
// or on Windows a named pipe whose server never writes. Release() gives a
// blocked reader its end of file, so that a failing test still ends.
class WaitingName {
 public:
  WaitingName(const TempFolder& folder, const std::string& leaf) {
#ifdef _WIN32
    name = u"\\\\.\\pipe\\" + folder.Root().filename().u16string() + u"-" + fs::path(leaf).u16string();
    pipe = ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name.c_str()), PIPE_ACCESS_DUPLEX,
                              PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    made = pipe != INVALID_HANDLE_VALUE;
#else
    path = folder.Path(leaf).string();
    made = ::mkfifo(path.c_str(), 0666) == 0;
    name = folder.Wide(leaf);
#endif
  }
  ~WaitingName() {
#ifdef _WIN32
    if (made) ::CloseHandle(pipe);
#endif
  }
  WaitingName(const WaitingName&) = delete;
  WaitingName& operator=(const WaitingName&) = delete;

  void Release() {
#ifdef _WIN32
    ::DisconnectNamedPipe(pipe);
#else
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
#endif
  }

  bool made = false;
  std::u16string name;

 private:
#ifdef _WIN32
  HANDLE pipe = INVALID_HANDLE_VALUE;
#else
  std::string path;
#endif
};

TEST_F(LinkedListsTest, NoOpenWaitsOnAFifoOrAPipe) {
  struct Case {
    const char* name;
    uint32_t type;
    bool create;
    uint32_t expected;  // as for a folder of that name
  };
  const Case cases[] = {
      {"word list", LexiconTypeWordList, false, ResultUserListMissing},
      {"word list, created when missing", LexiconTypeWordList, true, ResultUserListMissing},
      {"exclusion list", LexiconTypeExclusionList, false, ResultUserListMissing},
      {"exclusion list, created when missing", LexiconTypeExclusionList, true, ResultUserListMissing},
      {"main lexicon", LexiconTypeMain, false, ResultLexiconOpenFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitingName waiting(folder, "fifo-" + std::to_string(&c - cases));
    ASSERT_TRUE(waiting.made);
    auto opening =
        std::async(std::launch::async, [&] { return OpenList(session, waiting.name, c.type, c.create).result; });
    if (opening.wait_for(10s) != std::future_status::ready) {
      ADD_FAILURE() << "the open waits on the name";
      waiting.Release();
    }
    EXPECT_EQ(opening.get(), c.expected);
#ifndef _WIN32
    EXPECT_EQ(fs::status(folder.Path("fifo-" + std::to_string(&c - cases))).type(), fs::file_type::fifo);
#endif
  }
}

}  // namespace
