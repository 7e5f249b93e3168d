#include "frame_fixture.h"
#include "user/frame.h"

using frametest::FrameTest;

TEST_F(FrameTest, ClientRectForEachStyle) {
  struct Case {
    const char* name;
    DWORD style, exStyle;
    RECT client;  // for the window {10, 20, 310, 220}
  } cases[] = {
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {14, 43, 306, 216}},
      {"caption", WS_CAPTION | WS_SYSMENU, 0, {11, 40, 309, 219}},
      {"border", WS_POPUP | WS_BORDER, 0, {11, 21, 309, 219}},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {14, 24, 306, 216}},
      {"modal frame + caption", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, {14, 43, 306, 216}},
      {"modal frame, extended", WS_POPUP, WS_EX_DLGMODALFRAME, {14, 24, 306, 216}},
      {"child, bare", WS_CHILD, 0, {10, 20, 310, 220}},
      {"child control bit 0x80 is no frame", WS_CHILD | WS_BORDER | 0x80, 0, {11, 21, 309, 219}},
      {"border + vscroll", WS_CHILD | WS_BORDER | WS_VSCROLL, 0, {11, 21, 293, 219}},
      {"bare, both bars", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, {10, 20, 293, 203}},
      {"overlapped, both bars",
       WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
       0,
       {14, 43, 290, 200}},
  };
  for (const Case& c : cases) {
    RECT client;
    win16::user::frame::CalcClientRect(c.style, c.exStyle, {10, 20, 310, 220}, &client);
    EXPECT_EQ(client.left, c.client.left) << c.name;
    EXPECT_EQ(client.top, c.client.top) << c.name;
    EXPECT_EQ(client.right, c.client.right) << c.name;
    EXPECT_EQ(client.bottom, c.client.bottom) << c.name;
  }
  // Too small for its frame: the client area is empty, never inverted.
  RECT tiny;
  win16::user::frame::CalcClientRect(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, {0, 0, 12, 10}, &tiny);
  EXPECT_LE(tiny.left, tiny.right);
  EXPECT_LE(tiny.top, tiny.bottom);
}

TEST_F(FrameTest, HitTestOverCaptionedWindow) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Hit", 100, 100, 300, 200);
  struct Case {
    int x, y;
    LRESULT hit;
  } cases[] = {
      {10, 10, HTSYSMENU},    {150, 10, HTCAPTION},      {150, 22, HTCAPTION},
      {265, 10, HTREDUCE},    {285, 10, HTZOOM},         {150, 100, HTCLIENT},
      {150, 23, HTCLIENT},    {1, 100, HTLEFT},          {298, 100, HTRIGHT},
      {150, 1, HTTOP},        {150, 198, HTBOTTOM},      {1, 1, HTTOPLEFT},
      {10, 1, HTTOPLEFT},     {1, 10, HTTOPLEFT},        {298, 1, HTTOPRIGHT},
      {1, 198, HTBOTTOMLEFT}, {298, 198, HTBOTTOMRIGHT}, {300, 100, HTNOWHERE},
      {-1, 100, HTNOWHERE},
  };
  for (const Case& c : cases) {
    POINT p = At(hwnd, c.x, c.y);
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit) << c.x << "," << c.y;
  }
  // A thin frame has no sizing edges, and scroll bars have their own codes.
  HWND bars = Make(WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, "", 500, 100, 200, 150);
  struct Case2 {
    int x, y;
    LRESULT hit;
  } cases2[] = {{0, 50, HTBORDER}, {190, 50, HTVSCROLL}, {50, 140, HTHSCROLL}, {50, 50, HTCLIENT}};
  for (const Case2& c : cases2) {
    POINT p = At(bars, c.x, c.y);
    EXPECT_EQ(SendMessage(bars, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit) << c.x << "," << c.y;
  }
  EXPECT_EQ(win16::user::frame::HitTest(0, {0, 0}), HTERROR);
}
