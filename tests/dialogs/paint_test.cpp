#include <algorithm>

#include "dialog_fixture.h"

namespace dlgtest {
namespace {

std::vector<WORD> g_kinds;  // the WM_CTLCOLOR kinds the dialog procedure was asked for

// Answers WM_CTLCOLOR with the dark grey stock brush, as a program colouring its dialog does.
BOOL CALLBACK DarkProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CTLCOLOR) return DialogTest::DlgProc(dlg, message, wParam, lParam);
  g_kinds.push_back(HIWORD(lParam));
  return BOOL(GetStockObject(DKGRAY_BRUSH));
}

COLORREF PixelOf(HWND ctl, int x, int y) {
  HDC dc = GetDC(ctl);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(ctl, dc);
  return c;
}

using Painting = DialogTest;

TEST_F(Painting, ControlsUseTheDialogsCtlColorBrushAndSystemColours) {
  g_kinds.clear();
  HWND dlg = CreateDialog(instance, "ALL", main_, DarkProc);
  ASSERT_NE(dlg, 0);
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessage(list, LB_ADDSTRING, 0, LPARAM("one"));
  SendMessage(list, LB_SETCURSEL, 0, 0);
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(main_);
  Pump(dlg);

  const COLORREF dark = RGB(64, 64, 64);  // DKGRAY_BRUSH
  RECT rc, item;
  GetClientRect(dlg, &rc);
  SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&item));
  EXPECT_EQ(PixelOf(dlg, rc.right - 2, rc.bottom - 2), dark);
  EXPECT_EQ(PixelOf(GetDlgItem(dlg, IDC_LABEL), 0, 0), dark);
  EXPECT_EQ(PixelOf(list, 60, item.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(PixelOf(list, 60, item.bottom + 2), dark);
  // The default push button has the doubled black border, the other one a single line.
  EXPECT_EQ(PixelOf(GetDlgItem(dlg, IDC_DEFAULT), 1, 5), RGB(0, 0, 0));
  EXPECT_NE(PixelOf(GetDlgItem(dlg, IDC_OTHER), 1, 5), RGB(0, 0, 0));
  for (WORD kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_LISTBOX, CTLCOLOR_BTN}) {
    SCOPED_TRACE(kind);
    EXPECT_NE(std::find(g_kinds.begin(), g_kinds.end(), kind), g_kinds.end());
  }
}

}  // namespace
}  // namespace dlgtest
