#include "dialog_fixture.h"

#include <cstdlib>
#include <string>

#include "kernel/modules.h"
#include "support/testenv.h"
#include "user/inject.h"

namespace dlgtest {

HINSTANCE DialogTest::instance = 0;
std::vector<Command> DialogTest::commands;
std::function<bool(HWND, UINT, WPARAM, LPARAM)> DialogTest::onMessage;
std::function<void()> DialogTest::onPosted;

namespace {

testenv::HeadlessDesktop g_environment;
std::string g_resources;
WIN16MODULEINFO g_info;

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == DialogTest::kMainPosted && DialogTest::onPosted) {
    auto run = std::move(DialogTest::onPosted);
    run();
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopDialogs() {
  std::vector<HWND> tops, dialogs;
  EnumWindows(Collect, LPARAM(&tops));
  for (HWND h : tops) {
    char name[16] = {};
    GetClassName(h, name, sizeof name);
    if (std::string(name) == "#32770") dialogs.push_back(h);
  }
  return dialogs;
}

std::vector<int> Ids(const std::vector<Command>& commands) {
  std::vector<int> ids;
  for (const Command& c : commands) ids.push_back(c.id);
  return ids;
}

BOOL CALLBACK DialogTest::DlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (onMessage && onMessage(dlg, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) {
    char cls[16] = {};
    GetClassName(HWND(LOWORD(lParam)), cls, sizeof cls);
    bool listFocus = (HIWORD(lParam) == LBN_SETFOCUS || HIWORD(lParam) == LBN_KILLFOCUS) &&
                     std::string(cls) == "ListBox";
    if (listFocus) return TRUE;  // focus traffic, not what the tests look for
    commands.push_back({int(int16_t(wParam)), HWND(LOWORD(lParam)), HIWORD(lParam)});
    return TRUE;
  }
  return FALSE;
}

void DialogTest::SetUpTestSuite() {
  if (instance) return;
  g_resources = testenv::ReadFile(DIALOGS_TEST_RES);
  ASSERT_FALSE(g_resources.empty());
  g_info = testenv::ResourceModule("DLGTEST", g_resources);
  instance = win16::RegisterModule(&g_info, "/opt/dlgtest/dlgtest");
  ASSERT_NE(instance, 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "DlgTestMain";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void DialogTest::SetUp() {
  commands.clear();
  main_ = CreateWindow("DlgTestMain", "Dialog tests", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40,
                       40, 640, 480, 0, 0, instance, nullptr);
  ASSERT_NE(main_, 0);
  ShowWindow(main_, SW_SHOWNORMAL);
  UpdateWindow(main_);
  Pump(0);  // activation settles before any dialog exists
}

void DialogTest::TearDown() {
  onMessage = nullptr;
  onPosted = nullptr;
  std::vector<HWND> tops;
  EnumWindows(Collect, LPARAM(&tops));
  for (HWND h : tops)
    if (IsWindow(h)) DestroyWindow(h);
  ReleaseCapture();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
}

HWND DialogTest::MakeAll() {
  HWND dlg = CreateDialog(instance, "ALL", main_, DlgProc);
  if (dlg) {
    ShowWindow(dlg, SW_SHOW);
    Pump(dlg);
  }
  return dlg;
}

void DialogTest::Pump(HWND dlg) {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
       ++guard) {
    if (dlg && IsWindow(dlg) && IsDialogMessage(dlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void DialogTest::Press(HWND dlg, UINT vk, UINT modifier) {
  if (modifier) win16::user::InjectKey(modifier, true);
  win16::user::InjectKey(vk, true);
  Pump(dlg);
  win16::user::InjectKey(vk, false);
  if (modifier) win16::user::InjectKey(modifier, false);
  Pump(dlg);
}

void DialogTest::Click(HWND dlg, HWND ctl, int x, int y, bool twice) {
  POINT pt{x, y};
  ClientToScreen(ctl, &pt);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    win16::user::InjectMouseMove(pt.x, pt.y);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, true);
    Pump(dlg);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, false);
    Pump(dlg);
  }
}

}  // namespace dlgtest
