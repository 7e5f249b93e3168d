#include "dialog_fixture.h"
#include "user/inject.h"

namespace dlgtest {
namespace {

using Buttons = DialogTest;

TEST_F(Buttons, AutoCheckBoxTogglesOnClickAndSpaceAndNotifies) {
  HWND dlg = MakeAll();
  HWND box = GetDlgItem(dlg, IDC_CHECK);
  RECT rc;
  GetClientRect(box, &rc);
  Click(dlg, box, 5, rc.bottom / 2);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 1u);
  EXPECT_EQ(GetFocus(), box);
  Press(dlg, VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 0u);
  ASSERT_EQ(commands.size(), 2u);
  for (const Command& c : commands) {
    EXPECT_EQ(c.id, IDC_CHECK);
    EXPECT_EQ(c.control, box);
    EXPECT_EQ(c.code, BN_CLICKED);
  }
  // A press released outside the button is no click.
  commands.clear();
  POINT in{5, rc.bottom / 2}, out{rc.right + 40, rc.bottom + 40};
  ClientToScreen(box, &in);
  ClientToScreen(box, &out);
  win16::user::InjectMouseButton(in.x, in.y, 1, true);
  Pump(dlg);
  win16::user::InjectMouseMove(out.x, out.y);
  win16::user::InjectMouseButton(out.x, out.y, 1, false);
  Pump(dlg);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 0u);
}

TEST_F(Buttons, StateMessagesAndProgramChecksDoNotNotify) {
  HWND dlg = MakeAll();
  HWND box = GetDlgItem(dlg, IDC_CHECK);
  CheckDlgButton(dlg, IDC_CHECK, 1);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  SendMessage(box, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & 0x07, 0x05);
  SendMessage(box, BM_SETSTATE, FALSE, 0);
  CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO3), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO1), 0u);
  // A push button has no check state.
  CheckDlgButton(dlg, IDC_OTHER, 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_OTHER), 0u);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, IDC_OTHER), WM_GETDLGCODE, 0, 0),
            DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, IDC_LABEL), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace dlgtest
