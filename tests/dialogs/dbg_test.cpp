#include "dialog_fixture.h"
#include <cstdio>
namespace dlgtest {
TEST_F(DialogTest, Debug) {
  HWND dlg = CreateDialog(instance, "ALL", main_, DlgProc);
  printf("dlg=%d focus=%d main=%d\n", dlg, GetFocus(), main_);
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) printf(" child %d id %d\n", c, GetDlgCtrlID(c));
  ShowWindow(dlg, SW_SHOW);
  printf("after show focus=%d\n", GetFocus());
  Pump(dlg);
  printf("after pump focus=%d\n", GetFocus());
  SetFocus(GetDlgItem(dlg, IDC_RADIO1));
  printf("radio focus=%d\n", GetFocus());
  Pump(dlg);
  printf("after pump focus=%d\n", GetFocus());
}
}
