#include "dialog_fixture.h"
#include "support/testenv.h"
#include "user/dialog/dialog.h"
#include "user/icons/icons.h"
#include "user/inject.h"
#include "win16/kernel.h"

namespace dlgtest {
namespace {

using Template = DialogTest;

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

TEST_F(Template, ControlsGetClassIdStyleAndPixelRectFromDialogUnits) {
  HWND dlg = MakeAll();
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(GetParent(dlg), main_);
  EXPECT_TRUE(GetWindowLong(dlg, GWL_STYLE) & WS_CHILD);

  // The 8-point dialog font gives Windows-sized base units.
  RECT unit{0, 0, 4, 8};
  MapDialogRect(dlg, &unit);
  EXPECT_GE(unit.right, 5);
  EXPECT_LE(unit.right, 7);
  EXPECT_GE(unit.bottom, 12);
  EXPECT_LE(unit.bottom, 15);

  struct Case {
    int id;
    const char* cls;
    DWORD styleBits;
    RECT units;  // x, y, cx, cy of the template
  } cases[] = {
      {IDC_LABEL, "Static", WS_GROUP, {16, 12, 28, 8}},
      {IDC_CHECK, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, {196, 6, 81, 12}},
      {IDC_DEFAULT, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, {201, 46, 72, 16}},
      {IDC_OTHER, "Button", WS_TABSTOP, {201, 68, 72, 16}},
      {IDC_EDIT, "Edit", WS_BORDER | WS_TABSTOP, {201, 90, 72, 12}},
      {IDC_RADIO1, "Button", BS_AUTORADIOBUTTON | WS_GROUP, {201, 120, 60, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND ctl = GetDlgItem(dlg, c.id);
    ASSERT_NE(ctl, 0);
    EXPECT_EQ(GetDlgCtrlID(ctl), c.id);
    EXPECT_STRCASEEQ(ClassOf(ctl).c_str(), c.cls);
    EXPECT_EQ(GetWindowLong(ctl, GWL_STYLE) & (c.styleBits | 0x0F), c.styleBits);
    // Position and size are each converted (and rounded) on their own.
    RECT mapped = c.units;
    MapDialogRect(dlg, &mapped);
    RECT expected{mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
    RECT got;
    GetWindowRect(ctl, &got);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    OffsetRect(&got, -origin.x, -origin.y);
    EXPECT_EQ(got.left, expected.left);
    EXPECT_EQ(got.top, expected.top);
    EXPECT_EQ(got.right, expected.right);
    EXPECT_EQ(got.bottom, expected.bottom);
  }
  // The dialog's own client area is its template size.
  RECT client, size{0, 0, 290, 190};
  GetClientRect(dlg, &client);
  MapDialogRect(dlg, &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
}

TEST_F(Template, InitDialogTrueFocusesFirstTabStopAndFontReachesControls) {
  HWND dlg = MakeAll();
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_LIST));
  HFONT font = HFONT(SendMessage(dlg, WM_GETFONT, 0, 0));
  EXPECT_NE(font, 0);
  EXPECT_EQ(HFONT(SendDlgItemMessage(dlg, IDC_OTHER, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(HFONT(SendDlgItemMessage(dlg, IDC_LIST, WM_GETFONT, 0, 0)), font);
}

TEST_F(Template, IconStaticLoadsTheNamedResourceAndTakesItsSize) {
  HWND dlg = MakeAll();
  HWND icon = GetDlgItem(dlg, IDC_PICTURE);
  ASSERT_NE(icon, 0);
  HICON shown = HICON(SendMessage(icon, STM_GETICON, 0, 0));
  EXPECT_EQ(shown, LoadIcon(instance, MAKEINTRESOURCE(IDI_SQUARE)));
  RECT rc;
  GetClientRect(icon, &rc);
  EXPECT_EQ(rc.right, 32);
  EXPECT_EQ(rc.bottom, 32);
  HICON hand = LoadIcon(0, IDI_HAND);
  EXPECT_EQ(HICON(SendMessage(icon, STM_SETICON, hand, 0)), shown);
  EXPECT_EQ(HICON(SendMessage(icon, STM_GETICON, 0, 0)), hand);
}

TEST_F(Template, DlgItemTextAndIntRoundTrip) {
  HWND dlg = MakeAll();
  SetDlgItemText(dlg, IDC_EDIT, "hello");
  char buffer[16];
  EXPECT_EQ(GetDlgItemText(dlg, IDC_EDIT, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "hello");
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } cases[] = {{"42", FALSE, 42, TRUE},    {" -7 ", TRUE, UINT(-7) & 0xFFFF, TRUE},
               {"-7", FALSE, 0, FALSE},    {"12x", FALSE, 0, FALSE},
               {"70000", FALSE, 0, FALSE}, {"", FALSE, 0, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(dlg, IDC_EDIT, c.text);
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(dlg, IDC_EDIT, &ok, c.isSigned), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  SetDlgItemInt(dlg, IDC_EDIT, UINT(-12), TRUE);
  GetDlgItemText(dlg, IDC_EDIT, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "-12");
}

TEST_F(Template, MalformedTemplatesAreRefused) {
  HRSRC found = FindResource(instance, "ALL", RT_DIALOG);
  ASSERT_NE(found, 0);
  auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
  DWORD size = SizeofResource(instance, found);
  win16::user::dialog::DialogTemplate t;
  ASSERT_TRUE(win16::user::dialog::ParseTemplate(bytes, size, &t));
  EXPECT_EQ(t.items.size(), 13u);
  EXPECT_EQ(t.face, "MS Sans Serif");
  EXPECT_EQ(t.pointSize, 8);
  for (DWORD cut : {DWORD(0), DWORD(10), size / 2, size - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(win16::user::dialog::ParseTemplate(bytes, cut, &t));
  }
  EXPECT_EQ(CreateDialog(instance, "NOSUCH", main_, DlgProc), 0);
  EXPECT_EQ(DialogBox(instance, "NOSUCH", main_, DlgProc), -1);
}

TEST_F(Template, PictureOfTheDialog) {
  HWND dlg = MakeAll();
  SendDlgItemMessage(dlg, IDC_LIST, LB_ADDSTRING, 0, LPARAM("Startup"));
  SendDlgItemMessage(dlg, IDC_LIST, LB_ADDSTRING, 0, LPARAM("Exit"));
  SendDlgItemMessage(dlg, IDC_LIST, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(dlg, IDC_SORTED, LB_ADDSTRING, 0, LPARAM("tone01.wav"));
  CheckDlgButton(dlg, IDC_CHECK, 1);
  CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO2);
  UpdateWindow(main_);
  Pump(dlg);
  EXPECT_TRUE(win16::user::SaveWindowPng(main_, DIALOGS_TEST_OUT "/all.png"));
}

}  // namespace
}  // namespace dlgtest
