/*
 * Checks the launcher dialog built by MakeDialog: its title, icon and fixed size, and the order
 * and contents of its message, read-only language list and button. It also checks the dialog's
 * width and centring and which language starts selected. The button tests show the dialog modally
 * through ShowAndDo with a fixed launcher folder and press the button. They then read the command
 * run and the exit code from SeamRecorder, or the error box shown when the program cannot start
 * from ModalWatch. A press with nothing selected, or on a language without an action, leaves the
 * dialog up until ShowAndDo's Close ends it with wxID_CANCEL.
 */
#include "launcher/LauncherDialog.h"

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "launcher/LauncherDirectory.h"
#include "tests/launcher/gui/DialogDriver.h"
#include "tests/launcher/gui/ModalWatch.h"
#include "tests/launcher/gui/SeamRecorder.h"

namespace {

// Measures the text in the default GUI font made bold, which is how the title's width is expected
// to be taken.
int BoldWidth(wxWindow& window, const wxString& text) {
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  int width = 0, height = 0;
  window.GetTextExtent(text, &width, &height, nullptr, nullptr, &bold);
  return width;
}

// The horizontal middle of a child in its dialog's client area.
int Middle(const wxWindow& child) { return child.GetPosition().x + child.GetSize().x / 2; }

TEST(LauncherDialog, ShowsTheConfiguredTextsLanguagesAndButton) {
  const auto dialog = MakeDialog({});
  // Construction alone leaves the dialog hidden; it has an icon and no resize border.
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetTitle(), "Sami proofing tools");
  EXPECT_TRUE(dialog->GetIcon().IsOk());
  EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));

  // Created in the order message, list, button.
  const wxWindowList& children = dialog->GetChildren();
  // Exactly three children are checked by position, which pins the creation order.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], &MessageOf(*dialog));
  EXPECT_EQ(children[1], &ComboOf(*dialog));
  EXPECT_EQ(children[2], &ButtonOf(*dialog));

  EXPECT_EQ(MessageOf(*dialog).GetLabel(), "Choose the language to install.");
  wxComboBox& combo = ComboOf(*dialog);
  EXPECT_TRUE(combo.HasFlag(wxCB_READONLY));
  // The list is 200 pixels wide whatever its entries.
  EXPECT_EQ(combo.GetSize().x, 200);
  ASSERT_EQ(combo.GetCount(), 2u);
  EXPECT_EQ(combo.GetString(0), L"Julevsámegiella");
  EXPECT_EQ(combo.GetString(1), L"Davvisámegiella");
  EXPECT_EQ(ButtonOf(*dialog).GetLabel(), "Install");
}

TEST(LauncherDialog, AnEmptyButtonTextGivesTheStockYes) {
  DialogTexts texts;
  texts.button = "";
  const auto dialog = MakeDialog(texts);
  // The stock Yes label carries the mnemonic marker, which GetLabelText strips.
  EXPECT_EQ(ButtonOf(*dialog).GetLabel(), "&Yes");
  EXPECT_EQ(ButtonOf(*dialog).GetLabelText(), "Yes");
}

TEST(LauncherDialog, AnEscapedLineBreakInTheMessageGivesTwoLines) {
  DialogTexts oneLine, twoLines;
  oneLine.message = "Choose the language.";
  twoLines.message = "Choose the language.\nIts setup program starts next.";
  const auto one = MakeDialog(oneLine);
  const auto two = MakeDialog(twoLines);
  // The second message holds a real line break, so its label is more than one and a half times as
  // tall as the single line, and the dialog grows with it.
  EXPECT_GT(MessageOf(*two).GetSize().y, MessageOf(*one).GetSize().y * 3 / 2);
  EXPECT_GT(two->GetClientSize().y, one->GetClientSize().y);
}

// The widest of the bold title + 10, the message and the 200-pixel list
// (each with its borders of 5) sets the dialog's width; everything stands
// in the middle.
struct WidthCase {
  const char* name;
  const char* title;
  const char* message;
};

class LauncherDialogWidth : public testing::TestWithParam<WidthCase> {};

// The expected width is the widest of the three candidates, each with 10 pixels of borders. For
// ShortTextsTheList, bold Setup and Go. are both narrower than the list, so the width is 200 + 10
// = 210.
TEST_P(LauncherDialogWidth, FitsTheBoldTitleTheMessageAndTheList) {
  DialogTexts texts;
  texts.title = GetParam().title;
  texts.message = GetParam().message;
  const auto dialog = MakeDialog(texts);
  wxStaticText& message = MessageOf(*dialog);

  const int titleWidth = BoldWidth(*dialog, texts.title) + 10;
  const int expected = std::max({titleWidth, message.GetBestSize().x + 10, 200 + 10});
  // The sizer's minimum and the actual client width must both equal it, so the dialog is fitted to
  // its content and no wider.
  EXPECT_EQ(dialog->GetSizer()->GetMinSize().x, expected);
  EXPECT_EQ(dialog->GetClientSize().x, expected);
  EXPECT_GE(dialog->GetClientSize().x, titleWidth);

  const int middle = dialog->GetClientSize().x / 2;
  // Centring is checked to within a pixel, because halving odd widths may round.
  EXPECT_NEAR(Middle(message), middle, 1);
  EXPECT_NEAR(Middle(ComboOf(*dialog)), middle, 1);
  EXPECT_NEAR(Middle(ButtonOf(*dialog)), middle, 1);
  // The button row keeps the 10-pixel gap and both borders below the list.
  const wxRect list = ComboOf(*dialog).GetRect();
  // GetBottom is the list's last row, so adding 1 gives the row just below it; the remaining 25
  // pixels are three borders of 5 and the 10-pixel gap.
  EXPECT_EQ(ButtonOf(*dialog).GetPosition().y, list.GetBottom() + 1 + 5 + 10 + 5 + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherDialogWidth,
    testing::Values(
        WidthCase{"LongTitle", "Sami proofing tools: Lule Sami and Northern Sami speller and hyphenator setup", "Go."},
        WidthCase{"ShortTextsTheList", "Setup", "Go."},
        WidthCase{"LongMessage", "Setup",
                  "Choose the language whose speller and hyphenator should be installed on this computer."}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

struct SelectionCase {
  const char* name;
  std::vector<wxString> languages;
  int selection;
};

class LauncherDialogSelection : public testing::TestWithParam<SelectionCase> {};

// The first entry is selected by index unless it is empty, in which case nothing is selected;
// either way the shown value is the first entry.
TEST_P(LauncherDialogSelection, StartsWithTheFirstLanguageUnlessItIsEmpty) {
  DialogTexts texts;
  texts.languages = GetParam().languages;
  const auto dialog = MakeDialog(texts);
  wxComboBox& combo = ComboOf(*dialog);
  EXPECT_EQ(combo.GetSelection(), GetParam().selection);
  EXPECT_EQ(combo.GetValue(), GetParam().languages[0]);
}

// The case-only pair checks that the selection is index 0, and not some other entry matching the
// same text without regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, LauncherDialogSelection,
                         testing::Values(SelectionCase{"FirstLanguage", {L"Julevsámegiella", L"Davvisámegiella"}, 0},
                                         SelectionCase{
                                             "FirstOfTwoAlikeButForCase", {L"julevsámegiella", L"JULEVSÁMEGIELLA"}, 0},
                                         SelectionCase{"EmptyFirstLanguage", {"", L"Davvisámegiella"}, wxNOT_FOUND},
                                         SelectionCase{"OneEmptyEntry", {""}, wxNOT_FOUND}),
                         [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// The button's press, with the run and the end of the process recorded.
class LauncherDialogButton : public testing::Test {
 protected:
  // The folder holds a blank, so the tests can see it kept inside the program path; it is cleared
  // afterwards so no other test inherits it.
  void SetUp() override { launcherDirectory = "/media/setup disk/"; }
  void TearDown() override { launcherDirectory.clear(); }

  SeamRecorder seams;
  ModalWatch watch;
};

TEST_F(LauncherDialogButton, RunsTheSelectedLanguagesActionFromTheLauncherFolderAndEndsWithZero) {
  const auto dialog = MakeDialog({});
  // Choosing the second language before the press runs the second action and not the first.
  const int code = ShowAndDo(*dialog, [&] {
    ComboOf(*dialog).SetSelection(1);
    Press(*dialog);
  });

  ASSERT_EQ(seams.commands.size(), 1u);
  // The blank in the folder stays inside the program's path.
  EXPECT_EQ(seams.commands[0].arguments, Strings({"/media/setup disk/northern-setup.sh", "--language", "sme"}));
  // The recorder's flag for the dialog being shown while the program ran stays false.
  EXPECT_FALSE(seams.shownWhileRunning);
  EXPECT_EQ(seams.exitCodes, std::vector<int>{0});
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(watch.boxes.empty());
}

TEST_F(LauncherDialogButton, AnEmptyFirstLanguageRunsTheFirstActionOncePicked) {
  DialogTexts texts;
  texts.languages = {"", L"Davvisámegiella"};
  const auto dialog = MakeDialog(texts);
  // The first press finds nothing selected and starts nothing. Once the empty first entry is
  // picked by index, the first action runs, so an empty label does not block its action.
  ShowAndDo(*dialog, [&] {
    Press(*dialog);
    EXPECT_TRUE(seams.commands.empty()) << "nothing was selected yet";
    ComboOf(*dialog).SetSelection(0);
    Press(*dialog);
  });
  ASSERT_EQ(seams.commands.size(), 1u);
  EXPECT_EQ(seams.commands[0].arguments, Strings({"/media/setup disk/lule-setup.sh", "--language", "smj"}));
  EXPECT_EQ(seams.exitCodes, std::vector<int>{0});
}

struct IgnoredPressCase {
  const char* name;
  std::vector<wxString> languages;
  std::vector<wxString> actions;
  int selection;
};

class LauncherDialogIgnoredPress : public LauncherDialogButton, public testing::WithParamInterface<IgnoredPressCase> {};

// Both cases ignore the press: index 2 has no third action, and wxNOT_FOUND has no selection. The
// dialog stays modal and shown, and ShowAndDo's Close then ends it with wxID_CANCEL.
TEST_P(LauncherDialogIgnoredPress, DoesNothingAndTheDialogStays) {
  DialogTexts texts;
  texts.languages = GetParam().languages;
  texts.actions = GetParam().actions;
  const auto dialog = MakeDialog(texts);
  bool stillUp = false;
  const int code = ShowAndDo(*dialog, [&] {
    ComboOf(*dialog).SetSelection(GetParam().selection);
    Press(*dialog);
    stillUp = dialog->IsModal() && dialog->IsShown();
  });
  EXPECT_TRUE(stillUp);
  EXPECT_TRUE(seams.commands.empty());
  EXPECT_TRUE(seams.exitCodes.empty());
  EXPECT_EQ(code, wxID_CANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherDialogIgnoredPress,
    testing::Values(IgnoredPressCase{"LanguageWithoutAction", {"A", "B", "C"}, {"a.sh", "b.sh"}, 2},
                    IgnoredPressCase{"NothingSelected", {"", "B"}, {"a.sh", "b.sh"}, wxNOT_FOUND}),
    [](const testing::TestParamInfo<IgnoredPressCase>& info) { return info.param.name; });

TEST_F(LauncherDialogButton, ASetupProgramThatCannotStartIsToldAndEndsWithMinusOne) {
  // The recorder reports a failed start with this text, which the dialog must show as an error box
  // with OK; the launcher then ends with -1.
  seams.run = {false, "The setup program '/media/setup disk/lule-setup.sh' could not be started: Permission denied"};
  const auto dialog = MakeDialog({});
  ShowAndDo(*dialog, [&] { Press(*dialog); });

  ASSERT_EQ(watch.boxes.size(), 1u);
  EXPECT_EQ(watch.boxes[0].message, seams.run.failure);
  EXPECT_TRUE(watch.boxes[0].style & wxICON_ERROR);
  EXPECT_TRUE(watch.boxes[0].style & wxOK);
  EXPECT_EQ(seams.exitCodes, std::vector<int>{-1});
}

TEST_F(LauncherDialogButton, ClosingTheDialogStartsNothing) {
  const auto dialog = MakeDialog({});
  // A close with no press returns wxID_CANCEL and starts no program.
  EXPECT_EQ(ShowAndDo(*dialog, [] {}), wxID_CANCEL);
  EXPECT_TRUE(seams.commands.empty());
  EXPECT_TRUE(seams.exitCodes.empty());
}

}  // namespace
