#include "fixture.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "app/app.h"
#include "app/globals.h"
#include "dialog/chisel.h"
#include "dialog/maindlg.h"
#include "kernel/modules.h"
#include "program/programenv.h"
#include "support/testenv.h"
#include "user/inject.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

namespace maindlgtest {

namespace {

HINSTANCE Instance() {
  static const WIN16MODULEINFO info = {
      "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), NULL, 0, NULL, 0, WinMain, NULL};
  static HINSTANCE instance = win16::RegisterModule(&info, testenv::BinPath("tinko").c_str());
  return instance;
}

LRESULT CALLBACK StandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

testenv::TempDir& Scratch() {
  static testenv::TempDir dir;
  return dir;
}

}  // namespace

void MainDialogTest::SetUp() {
  InProcessTest::SetUp();
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  savedCwd_ = cwd;
  g_hInstance = Instance();
  ASSERT_NE(g_hInstance, 0);
  WNDCLASS wc{};
  if (!GetClassInfo(g_hInstance, "MainDialogStandIn", &wc)) {
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = g_hInstance;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "MainDialogStandIn";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  g_hwndMain = CreateWindow("MainDialogStandIn", "Tinko!", WS_CAPTION | WS_SYSMENU, 20, 20, 0, 0,
                            NULL, NULL, g_hInstance, NULL);
  ASSERT_NE(g_hwndMain, 0);
  CreateChiselObjects();
}

void MainDialogTest::TearDown() {
  DestroyWindow(g_hwndMain);
  g_hwndDlg = 0;
  DeleteChiselObjects();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
  EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
  std::error_code ec;
  for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ec);
  InProcessTest::TearDown();
}

HWND MainDialogTest::Open() {
  dlg_ = g_hwndDlg = CreateDialog(g_hInstance, "MAINDLG", g_hwndMain, (DLGPROC)MainDlgProc);
  if (!dlg_) return 0;
  ShowWindow(g_hwndMain, SW_SHOWNORMAL);
  ShowWindow(dlg_, SW_SHOW);
  UpdateWindow(g_hwndMain);
  Pump();
  return dlg_;
}

void MainDialogTest::Pump() {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
       ++guard) {
    if (g_hwndDlg && IsDialogMessage(g_hwndDlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::vector<std::string> MainDialogTest::Items(int id) {
  std::vector<std::string> items;
  int n = int(SendDlgItemMessage(dlg_, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[TEXTSIZE] = {};
    SendDlgItemMessage(dlg_, id, LB_GETTEXT, WPARAM(i), LPARAM(text));
    items.push_back(text);
  }
  return items;
}

int MainDialogTest::Selected(int id) {
  return int(int16_t(SendDlgItemMessage(dlg_, id, LB_GETCURSEL, 0, 0)));
}

std::string MainDialogTest::Text(int id) {
  char text[TEXTSIZE] = {};
  GetDlgItemText(dlg_, id, text, sizeof text);
  return text;
}

void MainDialogTest::ClickItem(int id, const std::string& text, bool twice) {
  HWND list = GetDlgItem(dlg_, id);
  int index = -1;
  auto items = Items(id);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) index = int(i);
  ASSERT_GE(index, 0) << text;
  SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
  RECT item;
  SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&item));
  POINT pt{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(list, &pt);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    win16::user::InjectMouseMove(pt.x, pt.y);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, true);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, false);
  }
  Pump();
}

std::string MainDialogTest::Ini(const char* section, const char* key) {
  char value[TEXTSIZE];
  GetPrivateProfileString(section, key, "(missing)", value, sizeof value, g_iniPath);
  return value;
}

std::string MainDialogTest::SoundDir(const std::vector<std::string>& names) {
  static int serial = 0;
  std::string dir = Scratch() / ("s" + std::to_string(++serial));
  std::filesystem::create_directories(dir);
  dirs_.push_back(dir);
  for (const std::string& name : names) {
    std::string path = dir + "/" + name;
    if (name.back() == '/') {
      std::filesystem::create_directories(path);
    } else if (name.ends_with(".mid") || name.ends_with(".MID")) {
      std::filesystem::copy_file(Media("tune.mid"), path);
    } else if (name.ends_with(".avi") || name.ends_with(".AVI")) {
      std::filesystem::copy_file(Media("clip.avi"), path);
    } else {
      programtest::WriteWave(path, 60);
    }
  }
  return dir;
}

std::string MainDialogTest::Media(const std::string& file) {
  return std::string(WIN16_MEDIA_DIR) + "/" + file;
}

}  // namespace maindlgtest
