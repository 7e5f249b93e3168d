#include "frame_fixture.h"
#include "user/inject.h"

using frametest::FrameTest;
using namespace win16::user;

namespace {

int g_moveSizeHooks = 0;
LRESULT g_hookAnswer = 0;

LRESULT CALLBACK CountMoveSize(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_MOVESIZE) {
    ++g_moveSizeHooks;
    return g_hookAnswer;
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

// The press goes in at once; the rest from inside the loop it starts, once the mouse is
// captured, as a user's hand would.
void Drag(POINT from, POINT to) {
  InjectMouseMove(from.x, from.y);
  InjectMouseButton(from.x, from.y, 1, true);
  frametest::OnNextTimer([=] {
    InjectMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(to.x, to.y, 1, false);
  });
}

}  // namespace

TEST_F(FrameTest, CaptionButtonsSendTheirCommandOnReleaseInside) {
  struct Case {
    DWORD style;
    int x;          // the button's centre, window coordinates (thin frame, width 300)
    int releaseDx;  // where the button is released, relative to the press
    UINT command;   // 0: none
  } cases[] = {
      {WS_MINIMIZEBOX, 290, 0, SC_MINIMIZE},
      {WS_MINIMIZEBOX, 290, -60, 0},
      {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 290, 0, SC_MAXIMIZE},
      {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 272, 0, SC_MINIMIZE},
  };
  for (const Case& c : cases) {
    frametest::Log().clear();
    HWND hwnd =
        Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | c.style, "Buttons", 100, 100, 300, 150);
    POINT p = At(hwnd, c.x, 10);
    Drag(p, {p.x + c.releaseDx, p.y});
    PumpFor(100);
    auto got = Received(WM_SYSCOMMAND);
    if (c.command) {
      ASSERT_EQ(got.size(), 1u) << c.x;
      EXPECT_EQ(got[0].wParam & 0xFFF0, c.command);
    } else {
      EXPECT_TRUE(got.empty());
    }
    EXPECT_EQ(IsIconic(hwnd) != 0, c.command == SC_MINIMIZE);
    DestroyWindow(hwnd);
  }
}

TEST_F(FrameTest, MoveAndSizeLoopsCallTheCbtHookOnce) {
  HHOOK hook = SetWindowsHookEx(WH_CBT, CountMoveSize, 0, 0);
  ASSERT_NE(hook, 0u);
  struct Case {
    int x, y;        // press, window coordinates
    LRESULT answer;  // the hook's answer: non-zero cancels
    RECT expected;   // window rectangle afterwards, for a window at (100, 100, 400, 300)
  } cases[] = {
      {150, 10, 0, {130, 120, 430, 320}},   // caption: moves
      {150, 10, 1, {100, 100, 400, 300}},   // refused by the hook
      {298, 100, 0, {100, 100, 430, 300}},  // right edge: sizes (only x follows)
      {1, 1, 0, {130, 120, 400, 300}},      // top-left corner
  };
  for (const Case& c : cases) {
    g_moveSizeHooks = 0;
    g_hookAnswer = c.answer;
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Move", 100, 100, 300, 200);
    POINT p = At(hwnd, c.x, c.y);
    Drag(p, {p.x + 30, p.y + 20});
    PumpFor(100);
    EXPECT_EQ(g_moveSizeHooks, 1) << c.x << "," << c.y;
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_TRUE(EqualRect(&r, &c.expected))
        << c.x << "," << c.y << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    DestroyWindow(hwnd);
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(FrameTest, KeyboardMoveAndEscape) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Keys", 100, 100, 300, 200);
  for (UINT vk : {VK_RIGHT, VK_DOWN, VK_RETURN}) {
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 108);
  EXPECT_EQ(r.top, 108);
  for (UINT vk : {VK_LEFT, VK_LEFT, VK_ESCAPE}) {
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 108);  // Esc puts it back

  // Sizing: the first arrow picks the edge, the next ones push it.
  for (UINT vk : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN}) {
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
  SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE, 0);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 316);
  EXPECT_EQ(r.bottom - r.top, 192);
  EXPECT_EQ(r.left, 108);
}

TEST_F(FrameTest, DoubleClickOnSystemBoxCloses) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Close", 100, 100, 300, 200);
  POINT box = At(hwnd, 12, 12);
  Click(box);
  Click(box);
  Pump();
  auto got = Received(WM_SYSCOMMAND);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().wParam & 0xFFF0, SC_CLOSE);
  EXPECT_FALSE(IsWindow(hwnd));
}
