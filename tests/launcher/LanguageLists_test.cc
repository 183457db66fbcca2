// The languages and actions values as lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/LauncherConfig.h"

namespace {

// Turns entries into UTF-8 strings so that gtest can compare whole lists and print them.
std::vector<std::string> Entries(const wxArrayString& list) {
  std::vector<std::string> entries;
  for (const wxString& entry : list) entries.push_back(entry.utf8_string());
  return entries;
}

// Every '#' ends an entry. An empty value still gives one empty entry, and n marks give n + 1
// entries, with blanks and empty entries kept.
TEST(SplitList, CutsAtEveryMarkAndKeepsEntriesAsTheyAre) {
  const struct {
    const char* value;
    std::vector<std::string> entries;
  } cases[] = {
      {"", {""}},
      {"A", {"A"}},
      {"A#B", {"A", "B"}},
      {"A##B", {"A", "", "B"}},
      {"A#", {"A", ""}},
      {"#A", {"", "A"}},
      {"#", {"", ""}},
      {"A# B ", {"A", " B "}},
      {"Julevs\xC3\xA1megiella#Davvis\xC3\xA1megiella#English",
       {"Julevs\xC3\xA1megiella", "Davvis\xC3\xA1megiella", "English"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries(SplitList(wxString::FromUTF8(c.value))), c.entries) << c.value;
}

// Only the counts are compared: "a.exe#" has two entries, its second one empty, so it matches
// "A#B".
TEST(ListsMismatch, OnlyWhenTheLengthsDiffer) {
  EXPECT_FALSE(ListsMismatch(SplitList(""), SplitList("")));
  EXPECT_FALSE(ListsMismatch(SplitList("A#B"), SplitList("a.exe#")));
  EXPECT_TRUE(ListsMismatch(SplitList("A#B"), SplitList("a.exe#b.exe#c.exe")));
  EXPECT_TRUE(ListsMismatch(SplitList("A#B#C"), SplitList("a.exe#b.exe")));
}

}  // namespace
