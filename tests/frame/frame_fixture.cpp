#include "frame_fixture.h"

#include <unistd.h>
#include <cstdlib>

#include <functional>
#include <string>

#include "support/testenv.h"
#include "user/inject.h"

namespace frametest {
namespace {

constexpr UINT kScriptTimer = 77, kRescueTimer = 78;
std::function<void()> g_next;

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_INITMENU:
    case WM_INITMENUPOPUP: Log().push_back({message, wParam, lParam}); break;
    case WM_TIMER:
      if (wParam == kScriptTimer && g_next) {
        auto action = std::move(g_next);
        g_next = nullptr;
        action();
        return 0;
      }
      if (wParam == kRescueTimer) {
        // A modal loop still running after seconds: the test has failed; end the loop.
        ADD_FAILURE() << "a modal loop did not end";
        win16::user::InjectKey(VK_ESCAPE, true);
        win16::user::InjectKey(VK_ESCAPE, false);
        win16::user::InjectMouseButton(1000, 700, 1, true);
        win16::user::InjectMouseButton(1000, 700, 1, false);
        return 0;
      }
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

bool Snapshot(HWND hwnd, const char* name) {
  static testenv::TempDir scratch;
  const char* dir = getenv("WIN16_TEST_SNAPSHOTS");
  std::string path = std::string(dir && *dir ? dir : scratch.path().c_str()) + "/" + name + ".png";
  return win16::user::SaveWindowPng(hwnd, path.c_str());
}

void OnNextTimer(std::function<void()> action) { g_next = std::move(action); }

void FrameTest::SetUpTestSuite() {
  setenv("WIN16_DISPLAY", "headless", 1);
  setenv("WIN16_SCREEN", "1024x768", 1);
  static bool registered = false;
  if (registered) return;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = LoggingProc;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "FrameTestWindow";
  registered = RegisterClass(&wc) != 0;
  ASSERT_TRUE(registered);
}

void FrameTest::SetUp() { Log().clear(); }

void FrameTest::TearDown() {
  for (HWND w : windows_)
    if (IsWindow(w)) DestroyWindow(w);
  Pump();
}

HWND FrameTest::Make(DWORD style, const char* title, int x, int y, int w, int h, DWORD exStyle) {
  HWND hwnd =
      CreateWindowEx(exStyle, "FrameTestWindow", title, style, x, y, w, h, 0, 0, 0, nullptr);
  EXPECT_NE(hwnd, 0);
  windows_.push_back(hwnd);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  SetTimer(hwnd, kScriptTimer, 10, nullptr);
  SetTimer(hwnd, kRescueTimer, 5000, nullptr);
  Pump();
  return hwnd;
}

void FrameTest::Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void FrameTest::PumpFor(int ms) {
  DWORD end = GetTickCount() + DWORD(ms);
  while (GetTickCount() < end) {
    Pump();
    usleep(1000);
  }
  Pump();
}

std::vector<Logged> FrameTest::Received(UINT message) const {
  std::vector<Logged> out;
  for (const Logged& l : Log())
    if (l.message == message) out.push_back(l);
  return out;
}

POINT FrameTest::At(HWND hwnd, int x, int y) const {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {r.left + x, r.top + y};
}

void FrameTest::Click(POINT p) {
  win16::user::InjectMouseMove(p.x, p.y);
  win16::user::InjectMouseButton(p.x, p.y, 1, true);
  win16::user::InjectMouseButton(p.x, p.y, 1, false);
}

}  // namespace frametest
