// The launcher's folder from its first argument, by each platform's rule.
#include "launcher/LauncherDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(LauncherDirectoryOf, UpToAndIncludingTheLastSeparator) {
  const struct {
    const char* argument;
    wxUniChar separator;
    const char* directory;
  } cases[] = {
      {"C:\\Setup\\seltavo.exe", '\\', "C:\\Setup\\"},
      {"C:\\Program Files\\Setup\\seltavo.exe", '\\', "C:\\Program Files\\Setup\\"},
      {"D:\\seltavo.exe", '\\', "D:\\"},
      {"C:/Setup/seltavo.exe", '\\', ""},  // a forward slash is no separator on Windows
      {"C:/Setup\\sub/seltavo.exe", '\\', "C:/Setup\\"},
      {"seltavo.exe", '\\', ""},
      {"C:\\Setup\\", '\\', "C:\\Setup\\"},
      {"", '\\', ""},
      {"/opt/setup/seltavo", '/', "/opt/setup/"},
      {"./seltavo", '/', "./"},
      {"/seltavo", '/', "/"},
      {"seltavo", '/', ""},
      {"C:\\Setup\\seltavo", '/', ""},
      {"", '/', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LauncherDirectoryOf(c.argument, c.separator), c.directory) << c.argument;
}

TEST(LauncherDirectoryOf, UsesThisPlatformsSeparator) {
#ifdef _WIN32
  EXPECT_EQ(LauncherDirectoryOf("C:\\Setup\\seltavo.exe"), "C:\\Setup\\");
  EXPECT_EQ(LauncherDirectoryOf("C:/Setup/seltavo.exe"), "");
#else
  EXPECT_EQ(LauncherDirectoryOf("/opt/setup/seltavo"), "/opt/setup/");
  EXPECT_EQ(LauncherDirectoryOf("C:\\Setup\\seltavo.exe"), "");
#endif
}

}  // namespace
