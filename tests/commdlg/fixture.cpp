#include "fixture.h"

#include <deque>

#include "kernel/modules.h"
#include "support/testenv.h"
#include "user/inject.h"

namespace cdtest {

HINSTANCE CommDlgTest::instance = 0;

namespace {

testenv::HeadlessDesktop g_environment;
std::string g_resources;
WIN16MODULEINFO g_info;
std::deque<std::function<void()>> g_steps;
constexpr UINT kStepTimer = 77;

int g_idleTicks = 0;

// A script that went wrong must not leave a modal loop running: once its steps are done, any
// dialog still open after two seconds is cancelled.
void CancelLeftovers();

void CALLBACK NextStep(HWND hwnd, UINT, UINT, DWORD) {
  if (g_steps.empty()) {
    if (++g_idleTicks > 400) CancelLeftovers();
    return;
  }
  g_idleTicks = 0;
  auto step = std::move(g_steps.front());
  g_steps.pop_front();
  step();
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> TopWindows() {
  std::vector<HWND> tops;
  EnumWindows(Collect, LPARAM(&tops));
  return tops;
}

std::string ClassOf(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

void CancelLeftovers() {
  for (HWND h : TopWindows())
    if (ClassOf(h) == "#32770" && IsWindowVisible(h)) PostMessage(h, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

void CommDlgTest::SetUpTestSuite() {
  if (instance) return;
  g_resources = testenv::ReadFile(COMMDLG_TEST_RES);
  ASSERT_FALSE(g_resources.empty());
  g_info = {"CDTEST", reinterpret_cast<const BYTE*>(g_resources.data()), g_resources.size(),
            nullptr, 0, nullptr, 0, nullptr, nullptr};
  instance = win16::RegisterModule(&g_info, "/opt/cdtest/cdtest");
  ASSERT_NE(instance, 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "CdTestMain";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void CommDlgTest::SetUp() {
  main_ = CreateWindow("CdTestMain", "Common dialog tests", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                       20, 20, 640, 480, 0, 0, instance, nullptr);
  ASSERT_NE(main_, 0);
  ShowWindow(main_, SW_SHOWNORMAL);
  UpdateWindow(main_);
  Pump(0);
}

void CommDlgTest::TearDown() {
  g_steps.clear();
  KillTimer(main_, kStepTimer);
  for (HWND h : TopWindows())
    if (IsWindow(h)) DestroyWindow(h);
  ReleaseCapture();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
}

void CommDlgTest::Pump(HWND dlg) {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++guard) {
    if (dlg && IsWindow(dlg) && IsDialogMessage(dlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void CommDlgTest::Script(std::vector<std::function<void()>> steps) {
  g_steps.assign(steps.begin(), steps.end());
  g_idleTicks = 0;
  SetTimer(main_, kStepTimer, 5, NextStep);
}

void Key(UINT vk, UINT modifier) {
  if (modifier) win16::user::InjectKey(modifier, true);
  win16::user::InjectKey(vk, true);
  win16::user::InjectKey(vk, false);
  if (modifier) win16::user::InjectKey(modifier, false);
}

void Type(const std::string& text) { win16::user::InjectText(text.c_str()); }

void Click(HWND hwnd, int x, int y, bool twice) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  win16::user::InjectMouseMove(pt.x, pt.y);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    win16::user::InjectMouseButton(pt.x, pt.y, 1, true);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, false);
  }
}

void ClickItem(HWND list, int index, bool twice) {
  SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
  Click(list, r.left + 4, (r.top + r.bottom) / 2, twice);
}

std::string WindowTextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> out;
  int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> out;
  int n = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
    out.push_back(text);
  }
  return out;
}

HWND TopDialog(const char* title) {
  for (HWND h : TopWindows())
    if (ClassOf(h) == "#32770" && IsWindowVisible(h) && WindowTextOf(h) == title) return h;
  return 0;
}

HWND FindPopup(const char* className) {
  for (HWND h : TopWindows())
    if (ClassOf(h) == className && IsWindowVisible(h)) return h;
  return 0;
}

HWND DialogWithText(const std::string& fragment) {
  for (HWND h : TopWindows())
    if (ClassOf(h) == "#32770" && IsWindowVisible(h) &&
        ControlTexts(h).find(fragment) != std::string::npos)
      return h;
  return 0;
}

std::string ControlTexts(HWND dlg) {
  std::string out;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    out += WindowTextOf(c) + "\n";
  return out;
}

}  // namespace cdtest
