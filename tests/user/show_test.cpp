// ShowWindow and the system commands: states, sizes, hook calls and the host window.
#include "user_fixture.h"

#include "user/window.h"

namespace usertest {
namespace {

using ShowTest = UserTest;

constexpr UINT kMinMax = HookEntry(WH_CBT, HCBT_MINMAX);

// The show commands HCBT_MINMAX reported, in order.
std::vector<int> MinMaxCommands(const std::vector<Entry>& log) {
  std::vector<int> out;
  for (const Entry& e : log)
    if (e.message == kMinMax) out.push_back(LOWORD(e.lParam));
  return out;
}

bool HostShown(HWND hwnd) {
  win16::user::Window* w = win16::user::FindWindowRecord(hwnd);
  return w && w->host && w->hostShown;
}

TEST_F(ShowTest, EachCommandFromAHiddenNormalWindow) {
  struct Case {
    int cmd;
    bool visible, iconic, zoomed, activates;
    int hook;  // the show command HCBT_MINMAX reports, -1 for no call
  } cases[] = {
      {SW_HIDE, false, false, false, false, -1},
      {SW_SHOWNORMAL, true, false, false, true, -1},
      {SW_SHOWMINIMIZED, true, true, false, true, SW_SHOWMINIMIZED},
      {SW_SHOWMAXIMIZED, true, false, true, true, SW_SHOWMAXIMIZED},
      {SW_SHOWNOACTIVATE, true, false, false, false, -1},
      {SW_SHOW, true, false, false, true, -1},
      {SW_MINIMIZE, true, true, false, false, SW_MINIMIZE},
      {SW_SHOWMINNOACTIVE, true, true, false, false, SW_SHOWMINNOACTIVE},
      {SW_SHOWNA, true, false, false, false, -1},
      {SW_RESTORE, true, false, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    HWND other = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300);
    ASSERT_EQ(GetActiveWindow(), other);
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
    Hook(WH_CBT);
    Clear();
    EXPECT_FALSE(ShowWindow(hwnd, c.cmd));  // it was hidden
    EXPECT_EQ(bool(IsWindowVisible(hwnd)), c.visible);
    EXPECT_EQ(bool(IsIconic(hwnd)), c.iconic);
    EXPECT_EQ(bool(IsZoomed(hwnd)), c.zoomed);
    EXPECT_EQ(GetActiveWindow() == hwnd, c.activates);
    EXPECT_EQ(HostShown(hwnd), c.visible);
    EXPECT_EQ(MinMaxCommands(log), c.hook < 0 ? std::vector<int>{} : std::vector<int>{c.hook});
    if (c.visible) {
      EXPECT_NE(IndexOf(WM_SHOWWINDOW, hwnd), -1);
    }
    TearDown();
  }
}

TEST_F(ShowTest, RestoreBringsBackTheNormalPlacement) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300, 200);
  RECT normal;
  GetWindowRect(hwnd, &normal);
  Hook(WH_CBT);

  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  auto sizes = Find(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
  RECT maxed;
  GetWindowRect(hwnd, &maxed);
  EXPECT_EQ(maxed.right - maxed.left,
            GetSystemMetrics(SM_CXSCREEN) + 2 * GetSystemMetrics(SM_CXFRAME));

  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_EQ(Find(WM_SIZE).back().wParam, SIZE_MINIMIZED);
  EXPECT_TRUE(IsIconic(hwnd));
  ShowWindow(hwnd, SW_RESTORE);  // back to maximized: it was minimized from there
  EXPECT_TRUE(IsZoomed(hwnd));
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(hwnd) || IsIconic(hwnd));
  RECT now;
  GetWindowRect(hwnd, &now);
  EXPECT_TRUE(EqualRect(&now, &normal));
  EXPECT_EQ(Find(WM_SIZE).back().wParam, SIZE_RESTORED);
  EXPECT_EQ(MinMaxCommands(log),
            (std::vector<int>{SW_SHOWMAXIMIZED, SW_MINIMIZE, SW_RESTORE, SW_RESTORE}));
  ShowWindow(hwnd, SW_RESTORE);  // a normal window: nothing to restore, no hook call
  EXPECT_EQ(MinMaxCommands(log).size(), 4u);
}

TEST_F(ShowTest, HookCanRefuseAMinimize) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Hook(WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_MINMAX; });
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(ShowTest, HiddenMinimizedAndBack) {
  HWND hwnd = Make(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 30, 30, 200, 120);
  RECT normal;
  GetWindowRect(hwnd, &normal);
  Hook(WH_CBT);
  ShowWindow(hwnd, SW_HIDE);
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(HostShown(hwnd));
  InvalidateRect(hwnd, nullptr, TRUE);
  Clear();
  Pump();
  EXPECT_EQ(IndexOf(WM_PAINT), -1);  // nothing paints while hidden with redraw off

  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(HostShown(hwnd));
  RECT now;
  GetWindowRect(hwnd, &now);
  EXPECT_TRUE(EqualRect(&now, &normal));
  // The restore went through the system command: its hook call, then HCBT_MINMAX.
  int sys = IndexOf(HookEntry(WH_CBT, HCBT_SYSCOMMAND));
  int restore = IndexOf(kMinMax);
  ASSERT_NE(sys, -1);
  EXPECT_LT(sys, restore);
  EXPECT_EQ(MinMaxCommands(log), std::vector<int>{SW_RESTORE});
  Pump();
  EXPECT_NE(IndexOf(WM_PAINT, hwnd), -1);
}

TEST_F(ShowTest, SystemCommandsGoThroughDefWindowProc) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Hook(WH_CBT);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(hwnd));
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_EQ(MinMaxCommands(log), (std::vector<int>{SW_MINIMIZE, SW_SHOWMAXIMIZED}));
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_NE(IndexOf(WM_CLOSE), -1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ShowTest, SetWindowPosMovesSizesAndReorders) {
  HWND a = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
  HWND b = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 100, 100);
  EXPECT_EQ(GetTopWindow(0), b);
  Clear();
  ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 50, 60, 210, 110, SWP_NOACTIVATE));
  EXPECT_EQ(GetTopWindow(0), a);
  RECT r, client;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 110);
  GetClientRect(a, &client);
  auto size = Find(WM_SIZE);
  ASSERT_EQ(size.size(), 1u);
  EXPECT_EQ(LOWORD(size[0].lParam), client.right);
  EXPECT_EQ(HIWORD(size[0].lParam), client.bottom);
  EXPECT_EQ(Find(WM_MOVE).size(), 1u);
  POINT p{0, 0};
  ClientToScreen(a, &p);
  EXPECT_GT(p.x, 50);
  EXPECT_EQ(WindowFromPoint(p), a);
  Clear();
  MoveWindow(a, 50, 60, 210, 110, TRUE);  // no change: no WM_SIZE or WM_MOVE
  EXPECT_TRUE(Find(WM_SIZE).empty() && Find(WM_MOVE).empty());
}

}  // namespace
}  // namespace usertest
