/*
 * Drives LauncherApp::OnInit end to end, with a configuration file written into a temporary folder
 * that is the current folder during each test. ModalWatch answers any message box and lets each
 * test read, press or close the launcher dialog once its modal loop is running. SeamRecorder
 * collects the commands and exit codes the tests compare. The fixture fixes the launcher folder,
 * so every recorded command has a known prefix. Each test expects OnInit to return false once the
 * dialog ends, then checks one of three things: the dialog's texts and place, the action that ran,
 * or the mismatch message given before the dialog.
 */
#include "launcher/LauncherApp.h"

#include <gtest/gtest.h>
#include <wx/display.h>

#include <filesystem>
#include <string>

#include "launcher/LauncherDirectory.h"
#include "tests/support/TempFolder.h"
#include "tests/launcher/gui/DialogDriver.h"
#include "tests/launcher/gui/ModalWatch.h"
#include "tests/launcher/gui/SeamRecorder.h"

namespace {

// OnInit in a current folder of its own, which holds the configuration file
// when the test writes one.
class LauncherAppTest : public testing::Test {
 protected:
  // The current folder moves to the temporary one before OnInit runs, because seltavo.ini is read
  // there; the launcher folder is fixed so that recorded commands start with /opt/seltavo/.
  LauncherAppTest() : m_previousFolder(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.Root());
    launcherDirectory = "/opt/seltavo/";
  }
  // The dialog OnInit showed outlives the call and is freed here. The launcher folder is cleared
  // and the earlier current folder restored, so later tests start as before.
  ~LauncherAppTest() override {
    delete watch.shown;
    launcherDirectory.clear();
    std::filesystem::current_path(m_previousFolder);
  }

  void WriteConfig(const std::string& lines) const { folder.Put("seltavo.ini", lines); }
  // The static_cast holds because the GUI test main installs a LauncherApp as the toolkit's
  // application before any test runs.
  bool OnInit() { return static_cast<LauncherApp*>(wxTheApp)->OnInit(); }

  TempFolder folder;
  SeamRecorder seams;
  ModalWatch watch;

 private:
  std::filesystem::path m_previousFolder;
};

TEST_F(LauncherAppTest, ShowsTheConfiguredDialogCentredAndReturnsFalseWhenItIsClosed) {
  // The two characters backslash and n in the message line must become a real line break in the
  // dialog, and each # splits the language and action lists.
  WriteConfig(
      "message=Choose a language.\\nIts setup program starts next.\n"
      "title=Sami proofing tools\n"
      "button=Install\n"
      "languages=Julevsámegiella#Davvisámegiella\n"
      "actions=lule-setup.sh#northern-setup.sh\n");
  wxString title, message, button;
  wxArrayString languages;
  wxRect where;
  int lineHeight = 0;
  // Everything is read inside the modal loop, before Close ends it.
  watch.onShow = [&](wxDialog& dialog) {
    title = dialog.GetTitle();
    message = MessageOf(dialog).GetLabel();
    lineHeight = dialog.GetTextExtent("Choose a language.").y;
    button = ButtonOf(dialog).GetLabel();
    languages = ComboOf(dialog).GetStrings();
    where = dialog.GetScreenRect();
    dialog.Close();
  };

  EXPECT_FALSE(OnInit());
  ASSERT_NE(watch.shown, nullptr);
  EXPECT_EQ(title, "Sami proofing tools");
  EXPECT_EQ(message, "Choose a language.\nIts setup program starts next.");
  // A label taller than one and a half lines shows the message wrapped onto two lines rather than
  // showing the escape as text.
  EXPECT_GT(MessageOf(*watch.shown).GetSize().y, lineHeight * 3 / 2);
  EXPECT_EQ(button, "Install");
  EXPECT_EQ(languages, Strings({L"Julevsámegiella", L"Davvisámegiella"}));
  // The dialog's middle must lie within a pixel of the first display's middle; the extra pixel
  // allows for halving odd sizes.
  const wxPoint screenMiddle = wxDisplay(0u).GetGeometry().GetPosition() + wxDisplay(0u).GetGeometry().GetSize() / 2;
  EXPECT_NEAR(where.x + where.width / 2, screenMiddle.x, 1);
  EXPECT_NEAR(where.y + where.height / 2, screenMiddle.y, 1);

  // A close without a press shows no box, runs nothing and records no exit code.
  EXPECT_TRUE(watch.boxes.empty());
  EXPECT_TRUE(seams.commands.empty());
  EXPECT_TRUE(seams.exitCodes.empty());
}

TEST_F(LauncherAppTest, PressingTheButtonRunsTheActionFromTheLauncherFolder) {
  WriteConfig(
      "languages=Julevsámegiella#Davvisámegiella\n"
      "actions=lule-setup.sh --quiet#northern-setup.sh\n");
  // An immediate press runs the first language's action, which is selected from the start.
  watch.onShow = [](wxDialog& dialog) { Press(dialog); };

  EXPECT_FALSE(OnInit());
  ASSERT_EQ(seams.commands.size(), 1u);
  // The program is joined to the launcher folder, and its argument stays a separate entry.
  EXPECT_EQ(seams.commands[0].arguments, Strings({"/opt/seltavo/lule-setup.sh", "--quiet"}));
  EXPECT_EQ(seams.exitCodes, std::vector<int>{0});
}

TEST_F(LauncherAppTest, WithoutAConfigurationFileTheDialogIsEmptyAndItsButtonDoesNothing) {
  bool modalAfterPress = false;
  // With no file every text is empty, the button falls back to the stock Yes, and the list holds
  // one empty entry with nothing selected, so the press finds no action and the dialog stays
  // modal.
  watch.onShow = [&](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "");
    EXPECT_EQ(MessageOf(dialog).GetLabel(), "");
    EXPECT_EQ(ButtonOf(dialog).GetLabel(), "&Yes");
    EXPECT_EQ(ComboOf(dialog).GetStrings(), Strings({""}));
    EXPECT_EQ(ComboOf(dialog).GetSelection(), wxNOT_FOUND);
    Press(dialog);
    modalAfterPress = dialog.IsModal();
    dialog.Close();
  };

  EXPECT_FALSE(OnInit());
  EXPECT_TRUE(modalAfterPress);
  EXPECT_TRUE(watch.boxes.empty());
  EXPECT_TRUE(seams.commands.empty());
  EXPECT_TRUE(seams.exitCodes.empty());
}

struct MismatchCase {
  const char* name;
  const char* lists;  // the languages and actions lines, or none
  bool told;
  size_t languages;
};

class LauncherAppMismatch : public LauncherAppTest, public testing::WithParamInterface<MismatchCase> {};

// Each case writes only its list lines. Any message box must come before the dialog is shown, and
// the list still offers every language even when the counts differ.
TEST_P(LauncherAppMismatch, IsToldOnceBeforeTheDialog) {
  WriteConfig(GetParam().lists);
  size_t boxesBeforeDialog = 0;
  size_t languages = 0;
  watch.onShow = [&](wxDialog& dialog) {
    boxesBeforeDialog = watch.boxes.size();
    languages = ComboOf(dialog).GetCount();
    dialog.Close();
  };

  EXPECT_FALSE(OnInit());
  ASSERT_EQ(watch.boxes.size(), GetParam().told ? 1u : 0u);
  EXPECT_EQ(boxesBeforeDialog, watch.boxes.size());
  EXPECT_EQ(languages, GetParam().languages);
  if (GetParam().told) {
    EXPECT_EQ(watch.boxes[0].message, "Error: Number of languages and actions do not match!");
    EXPECT_EQ(watch.boxes[0].caption, "Message");
    EXPECT_EQ(watch.boxes[0].style, wxOK | wxCENTRE | wxICON_INFORMATION);
  }
}

// Only differing counts are reported, including a languages line with no actions line; equal
// lists, and a file with neither list (one empty entry), stay silent.
INSTANTIATE_TEST_SUITE_P(Cases, LauncherAppMismatch,
                         testing::Values(MismatchCase{"MoreActions", "languages=A#B\nactions=a#b#c\n", true, 2},
                                         MismatchCase{"MoreLanguages", "languages=A#B#C\nactions=a#b\n", true, 3},
                                         MismatchCase{"OnlyLanguages", "languages=A#B\n", true, 2},
                                         MismatchCase{"EqualLists", "languages=A#B\nactions=a#b\n", false, 2},
                                         MismatchCase{"NeitherList", "title=Setup\n", false, 1}),
                         [](const testing::TestParamInfo<MismatchCase>& info) { return info.param.name; });

}  // namespace
