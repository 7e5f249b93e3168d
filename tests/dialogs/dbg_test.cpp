#include "dialog_fixture.h"
#include "user/inject.h"
#include <cstdio>
namespace dlgtest {
TEST_F(DialogTest, Debug) {
  HDC dc = GetDC(main_);
  DrawIcon(dc, 10, 10, LoadIcon(instance, MAKEINTRESOURCE(IDI_SQUARE)));
  DrawIcon(dc, 50, 10, LoadIcon(0, IDI_QUESTION));
  DrawIcon(dc, 90, 10, LoadIcon(0, IDI_EXCLAMATION));
  DrawIcon(dc, 130, 10, LoadIcon(0, IDI_ASTERISK));
  DrawIcon(dc, 170, 10, LoadIcon(0, IDI_APPLICATION));
  ReleaseDC(main_, dc);
  win16::user::SaveWindowPng(main_, "/tmp/icons.png");
}
}
