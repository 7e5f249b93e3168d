#include <string>

#include "dialog_fixture.h"

namespace dlgtest {
namespace {

using Keyboard = DialogTest;

TEST_F(Keyboard, TabWalksTabStopsInTemplateOrderBothWays) {
  HWND dlg = MakeAll();
  ASSERT_EQ(GetFocus(), GetDlgItem(dlg, IDC_LIST));
  const int forward[] = {IDC_SORTED, IDC_CHECK,  IDC_DEFAULT, IDC_OTHER,
                         IDC_EDIT,   IDC_RADIO1, IDC_LIST};
  for (int id : forward) {
    Press(dlg, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  Press(dlg, VK_TAB, VK_SHIFT);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO1);
  // A disabled control is skipped.
  EnableWindow(GetDlgItem(dlg, IDC_LIST), FALSE);
  Press(dlg, VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_SORTED);
  EXPECT_TRUE(commands.empty());
}

// Keys pressed with the focus on a control: the command they send and where the focus ends.
TEST_F(Keyboard, KeysAndMnemonics) {
  struct Case {
    const char* what;
    int focus;
    UINT vk, modifier;
    std::vector<int> commands;
    int focusAfter;
  } cases[] = {
      {"Enter in a list is the default button", IDC_LIST, VK_RETURN, 0, {IDC_DEFAULT}, IDC_LIST},
      {"Enter on a push button is that button", IDC_OTHER, VK_RETURN, 0, {IDC_OTHER}, IDC_OTHER},
      {"Esc is Cancel", IDC_LIST, VK_ESCAPE, 0, {IDCANCEL}, IDC_LIST},
      {"Alt+mnemonic of a check box clicks it", IDC_LIST, 'N', VK_MENU, {IDC_CHECK}, IDC_CHECK},
      {"plain mnemonic where chars are not wanted", IDC_CHECK, 'G', 0, {IDC_OTHER}, IDC_CHECK},
      {"a label's mnemonic moves to the next control", IDC_CHECK, 'E', VK_MENU, {}, IDC_LIST},
      {"a list keeps typed letters", IDC_LIST, 'G', 0, {}, IDC_LIST},
      {"space clicks the focused button", IDC_OTHER, VK_SPACE, 0, {IDC_OTHER}, IDC_OTHER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND dlg = MakeAll();
    SetFocus(GetDlgItem(dlg, c.focus));
    Pump(dlg);
    commands.clear();
    Press(dlg, c.vk, c.modifier);
    EXPECT_EQ(Ids(commands), c.commands);
    for (const Command& cmd : commands) {
      EXPECT_EQ(cmd.code, BN_CLICKED);
      EXPECT_EQ(cmd.control, GetDlgItem(dlg, cmd.id));
    }
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
    DestroyWindow(dlg);
  }
}

TEST_F(Keyboard, ArrowsMoveWithinARadioGroupAndCheckIt) {
  HWND dlg = MakeAll();
  SetFocus(GetDlgItem(dlg, IDC_RADIO1));
  Pump(dlg);
  Press(dlg, VK_DOWN);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 1u);
  Press(dlg, VK_DOWN);
  Press(dlg, VK_DOWN);  // wraps inside the group
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO1), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO3), 0u);
  Press(dlg, VK_UP);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_RADIO3);
}

TEST_F(Keyboard, HeavyBorderFollowsTheFocusedPushButton) {
  HWND dlg = MakeAll();
  auto kind = [&](int id) { return GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE) & 0x0F; };
  EXPECT_EQ(HIWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), DC_HASDEFID);
  EXPECT_EQ(LOWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), IDC_DEFAULT);
  SetFocus(GetDlgItem(dlg, IDC_OTHER));
  EXPECT_EQ(kind(IDC_OTHER), BS_DEFPUSHBUTTON);
  EXPECT_EQ(kind(IDC_DEFAULT), BS_PUSHBUTTON);
  Press(dlg, VK_TAB);  // to the edit: the default button gets it back
  EXPECT_EQ(kind(IDC_OTHER), BS_PUSHBUTTON);
  EXPECT_EQ(kind(IDC_DEFAULT), BS_DEFPUSHBUTTON);
  SendMessage(dlg, DM_SETDEFID, IDC_OTHER, 0);
  EXPECT_EQ(kind(IDC_OTHER), BS_DEFPUSHBUTTON);
  EXPECT_EQ(kind(IDC_DEFAULT), BS_PUSHBUTTON);
  commands.clear();
  Press(dlg, VK_RETURN);
  EXPECT_EQ(Ids(commands), std::vector<int>{IDC_OTHER});
}

TEST_F(Keyboard, EditTakesTypingAndReportsChanges) {
  HWND dlg = MakeAll();
  HWND edit = GetDlgItem(dlg, IDC_EDIT);
  SetFocus(edit);
  Pump(dlg);
  commands.clear();
  for (UINT vk : {UINT('A'), UINT('B'), UINT(VK_BACK), UINT('C')}) Press(dlg, vk);
  char text[16];
  GetWindowText(edit, text, sizeof text);
  EXPECT_STRCASEEQ(text, "ac");
  int changes = 0;
  for (const Command& c : commands) changes += c.id == IDC_EDIT && c.code == EN_CHANGE;
  EXPECT_EQ(changes, 4);
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  Press(dlg, 'D');
  Press(dlg, 'E');
  GetWindowText(edit, text, sizeof text);
  EXPECT_EQ(std::string(text).size(), 3u);
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  Press(dlg, 'Z');
  GetWindowText(edit, text, sizeof text);
  EXPECT_STRCASEEQ(text, "z");
}

}  // namespace
}  // namespace dlgtest
