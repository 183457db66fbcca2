// Reading "seltavo.ini": the file's rules as the launcher sees them, where
// the file is looked for, and files that are missing, unreadable or broken.
#include "launcher/LauncherConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "tests/launcher/CurrentFolder.h"
#include "tests/launcher/LogCapture.h"
#include "tests/launcher/ScopedVariable.h"

namespace {

// The five values as UTF-8, compared all at once through the defaulted ==.
struct Values {
  std::string message, title, button, languages, actions;
  bool operator==(const Values&) const = default;
};

Values ValuesOf(const LauncherConfig& config) {
  return {config.message.utf8_string(), config.title.utf8_string(), config.button.utf8_string(),
          config.languages.utf8_string(), config.actions.utf8_string()};
}

// Lets gtest print a mismatch. The brackets make leading and trailing blanks visible.
std::ostream& operator<<(std::ostream& out, const Values& values) {
  return out << "message [" << values.message << "] title [" << values.title << "] button [" << values.button
             << "] languages [" << values.languages << "] actions [" << values.actions << "]";
}

// The result expected when no file is read at all.
const Values none{};

// Members are built in order: the temporary folder first, then the current folder is moved into
// it. They are destroyed in reverse, so the old current folder comes back before the temporary one
// is removed.
class LauncherConfigFile : public testing::Test {
 protected:
  // Writes the bytes as the config file in the current folder, then reads it from the default
  // place.
  Values Read(const std::string& bytes) {
    folder.Write(launcherConfigName, bytes);
    return ValuesOf(ReadLauncherConfig());
  }

  TempFolder folder;
  CurrentFolder inFolder{folder.Root()};
  LogCapture log;
};

// Notes on the rows: trailing blanks after the value are kept ("value  \t"). An unknown escape
// such as "\a" is dropped together with its character. A byte-order mark makes the first key
// unknown, so message stays empty. Expansion runs after escapes: the file's "\\\\$" becomes "\$",
// which expansion then keeps as a literal "$SELTAVO_TEST_FOLDER".
TEST_F(LauncherConfigFile, FollowsTheFilesRules) {
  const ScopedVariable folderVariable("SELTAVO_TEST_FOLDER", "/opt/setup");
  const ScopedVariable unset("SELTAVO_TEST_UNSET", std::nullopt);
  const struct {
    const char* rule;
    std::string file;
    Values values;
  } cases[] = {
      {"all five keys",
       "message=Choose a language\ntitle=Proofing tools\nbutton=&Install\nlanguages=Lule#Northern\n"
       "actions=lule/setup#northern/setup\n",
       {"Choose a language", "Proofing tools", "&Install", "Lule#Northern", "lule/setup#northern/setup"}},
      {"keys without regard to case",
       "Message=m\nTITLE=t\nbUtToN=b\nLanguages=l\nACTIONS=a\n",
       {"m", "t", "b", "l", "a"}},
      {"comments and empty lines", "; message=x\n# title=y\n  \t; button=z\n\n \t\nmessage=m\n", {"m", "", "", "", ""}},
      {"a group hides the keys after it", "title=t\n[setup]\nmessage=m\n", {"", "t", "", "", ""}},
      {"blanks around the key and after '=', trailing blanks kept",
       " \tmessage \t= \t value  \t\ntitle=\n",
       {"value  \t", "", "", "", ""}},
      {"escapes",
       "message=First.\\nSecond.\\tTab \\\\ \\\"q\\\" \\r|\\a|\n",
       {"First.\nSecond.\tTab \\ \"q\" \r||", "", "", "", ""}},
      {"any other backslash dropped with its character",
       "actions=sub\\setup.exe#sub\\\\setup.exe\n",
       {"", "", "", "", "subetup.exe#sub\\setup.exe"}},
      {"quoted values",
       "message=\"  padded  \"\ntitle=\"say \\\"yes\\\"\"\n",
       {"  padded  ", "say \"yes\"", "", "", ""}},
      {"CR LF line ends", "message=m\r\ntitle=t\r\nbutton=b\r\n", {"m", "t", "b", "", ""}},
      {"CR line ends", "message=m\rtitle=t\rbutton=b\r", {"m", "t", "b", "", ""}},
      {"mixed line ends, none at the end", "message=m\r\n\rtitle=t\nbutton=b", {"m", "t", "b", "", ""}},
      {"a byte-order mark is part of the first key", "\xEF\xBB\xBFmessage=m\ntitle=t\n", {"", "t", "", "", ""}},
      {"8-bit text in the locale's encoding",
       "languages=Julevs\xC3\xA1megiella#Davvis\xC3\xA1megiella\n",
       {"", "", "", "Julevs\xC3\xA1megiella#Davvis\xC3\xA1megiella", ""}},
      {"every value expanded, after the escapes, never by the toolkit",
       "message=$SELTAVO_TEST_FOLDER\ntitle=${SELTAVO_TEST_FOLDER}\nbutton=$(SELTAVO_TEST_FOLDER)\n"
       "languages=%SELTAVO_TEST_UNSET%\nactions=%SELTAVO_TEST_FOLDER%\\\\setup.exe#\\\\$SELTAVO_TEST_FOLDER\n",
       {"/opt/setup", "/opt/setup", "/opt/setup", "%SELTAVO_TEST_UNSET%",
        "/opt/setup\\setup.exe#$SELTAVO_TEST_FOLDER"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.file), c.values) << c.rule;
  // No well-formed row may log a warning or an error.
  EXPECT_FALSE(log.HoldsWarningOrError()) << log.Text();
}

// Each of these is reported in the log, and none may stop the program
// through a toolkit check (the test program fails on every check).
TEST_F(LauncherConfigFile, BrokenLinesOnlyReachTheLog) {
  // Each line breaks a rule in a different way: a repeated key, a line with no '=', a stray quote,
  // a line with no key, and a backslash at the end of a line.
  const std::string file =
      "message=first\n"
      "message=second\n"
      "title\n"
      "button=\"Yes\"please\"\n"
      "=nothing before it\n"
      "languages=trailing\\\n"
      "actions=a\n";
  // The later "message" wins. "title" gets nothing. The quotes around "Yes" are dropped together
  // with the stray one. The backslash at the end of the line is dropped.
  EXPECT_EQ(Read(file), (Values{"second", "", "Yesplease", "trailing", "a"}));
  EXPECT_TRUE(log.Holds(wxLOG_Warning, "'message'")) << log.Text();
  EXPECT_TRUE(log.Holds(wxLOG_Error, "'=' expected")) << log.Text();
  EXPECT_TRUE(log.Holds(wxLOG_Warning, "unexpected \"")) << log.Text();
  // Read, never written.
  EXPECT_EQ(folder.Read(launcherConfigName), file);
  EXPECT_EQ(folder.FileCount(), 1u);
}

TEST_F(LauncherConfigFile, MissingFileLeavesEveryValueEmpty) {
  EXPECT_EQ(ValuesOf(ReadLauncherConfig()), none);
  // A folder of that name is no file either.
  std::filesystem::create_directory(folder.Path(launcherConfigName));
  EXPECT_EQ(ValuesOf(ReadLauncherConfig()), none);
  EXPECT_FALSE(log.HoldsWarningOrError()) << log.Text();
  EXPECT_EQ(folder.FileCount(), 1u);
}

// Only the current folder counts: not the launcher's folder, not the user's
// profile or configuration folder.
TEST_F(LauncherConfigFile, LooksOnlyInTheCurrentFolder) {
  const std::string file = "message=m\n";
  const TempFolder elsewhere;
  // The file is placed under its own name, under a dotted name, and in a config subfolder. HOME
  // and XDG_CONFIG_HOME point at those places, and none of them may be read.
  elsewhere.Write(launcherConfigName, file);
  elsewhere.Write(".seltavo.ini", file);
  std::filesystem::create_directories(elsewhere.Path("config"));
  elsewhere.Write("config/seltavo.ini", file);
  const ScopedVariable home("HOME", elsewhere.Root().string());
  const ScopedVariable configHome("XDG_CONFIG_HOME", elsewhere.Path("config").string());
  EXPECT_EQ(ValuesOf(ReadLauncherConfig()), none);
  {
    // Once the current folder is moved there, the same file is found.
    const CurrentFolder inElsewhere(elsewhere.Root());
    EXPECT_EQ(ValuesOf(ReadLauncherConfig()).message, "m");
  }
  std::filesystem::create_directories(folder.Path("sub"));
  folder.Write("sub/other.ini", file);
  // A given name is looked up relative to the current folder.
  EXPECT_EQ(ValuesOf(ReadLauncherConfig("sub/other.ini")).message, "m");
}

// Root reads a file whatever its mode, so as root the test acts as an
// unprivileged user while it reads.
class UnprivilegedUser {
 public:
  // Switches only when running as root, and only the effective user id changes.
  UnprivilegedUser() : switched(geteuid() == 0 && seteuid(65534) == 0) {}
  ~UnprivilegedUser() {
    // If root cannot be restored, every later test would run unprivileged, so the program stops.
    if (switched && seteuid(0) != 0) std::abort();  // every later test would run unprivileged
  }
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
  // True both after a switch and when the test never ran as root.
  bool Unprivileged() const { return geteuid() != 0; }

 private:
  bool switched;
};

TEST_F(LauncherConfigFile, UnreadableFileIsReportedAndLeavesEveryValueEmpty) {
  folder.Write(launcherConfigName, "message=m\n");
  // With no permission bits set, opening the file fails for any user except root.
  std::filesystem::permissions(folder.Path(launcherConfigName), std::filesystem::perms::none);
  LauncherConfig config;
  {
    const UnprivilegedUser user;
    if (!user.Unprivileged()) GTEST_SKIP() << "running as root without the right to act as another user";
    // The read runs inside the scope, so root comes back before the checks below.
    config = ReadLauncherConfig();
  }
  EXPECT_EQ(ValuesOf(config), none);
  // The failure to open the file is reported as a warning, not an error.
  EXPECT_TRUE(log.Holds(wxLOG_Warning, "can't open user configuration file 'seltavo.ini'")) << log.Text();
}

}  // namespace
