#include <string>

#include "frame_fixture.h"
#include "support/testenv.h"
#include "user/inject.h"

using frametest::FrameTest;

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0),
                   kGrey = RGB(192, 192, 192);

struct Span {
  int first = -1, last = -1, count = 0;
};

// The columns of a band of rows where pixels of `color` appear.
Span ColumnsOf(HDC dc, COLORREF color, int x0, int x1, int y0, int y1) {
  Span s;
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (GetPixel(dc, x, y) == color) {
        if (s.first < 0) s.first = x;
        s.last = x;
        ++s.count;
      }
  return s;
}

}  // namespace

TEST_F(FrameTest, CaptionLooksLikeWindows31) {
  // Thin frame: caption rows 1..18, the line under it at row 19; system box at 1..19,
  // minimize box at 301..319.
  HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "Frame Test", 50, 50,
                   320, 120);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(frametest::Snapshot(hwnd, "caption-active"));
  HDC dc = GetWindowDC(hwnd);

  EXPECT_EQ(GetPixel(dc, 0, 0), kBlack);     // the border
  EXPECT_EQ(GetPixel(dc, 40, 5), kNavy);     // caption, left of the title
  EXPECT_EQ(GetPixel(dc, 100, 19), kBlack);  // the line under the caption
  EXPECT_EQ(GetPixel(dc, 3, 3), kGrey);      // system-menu box
  EXPECT_EQ(GetPixel(dc, 18, 10), kBlack);   // ... and its separator
  Span bar = ColumnsOf(dc, kWhite, 1, 18, 1, 19);
  EXPECT_GE(bar.count, 11 * 2);                          // the white bar glyph
  EXPECT_EQ(GetPixel(dc, 301, 10), kBlack);              // minimize box separator
  EXPECT_EQ(GetPixel(dc, 303, 1), kWhite);               // raised bevel: light top...
  EXPECT_EQ(GetPixel(dc, 310, 18), RGB(128, 128, 128));  // ...shadowed bottom
  Span arrow = ColumnsOf(dc, kBlack, 303, 318, 2, 17);
  EXPECT_EQ(arrow.last - arrow.first + 1, 7);  // the down arrow's base
  EXPECT_EQ(arrow.count, 7 + 5 + 3 + 1);

  // The title, in white, centred between the boxes.
  Span title = ColumnsOf(dc, kWhite, 20, 300, 2, 18);
  ASSERT_GT(title.count, 20);
  EXPECT_NEAR((title.first + title.last) / 2.0, (19 + 301) / 2.0, 2.0);
  ReleaseDC(hwnd, dc);

  SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(frametest::Snapshot(hwnd, "caption-inactive"));
  dc = GetWindowDC(hwnd);
  EXPECT_EQ(GetPixel(dc, 40, 5), kWhite);
  Span dark = ColumnsOf(dc, kBlack, 20, 300, 2, 18);
  EXPECT_NEAR((dark.first + dark.last) / 2.0, (title.first + title.last) / 2.0, 1.0);
  ReleaseDC(hwnd, dc);
}

TEST_F(FrameTest, SizingFrameAndScrollBars) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, "Sizing", 50, 200, 300, 200);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SetScrollRange(hwnd, SB_VERT, 0, 10, TRUE);
  SetScrollPos(hwnd, SB_VERT, 10, TRUE);
  EXPECT_TRUE(frametest::Snapshot(hwnd, "sizing"));
  HDC dc = GetWindowDC(hwnd);
  EXPECT_EQ(GetPixel(dc, 100, 0), kBlack);
  EXPECT_EQ(GetPixel(dc, 100, 1), kGrey);   // the active border
  EXPECT_EQ(GetPixel(dc, 100, 3), kBlack);  // the frame's inner line
  EXPECT_EQ(GetPixel(dc, 22, 1), kBlack);   // the notch where the corner ends
  // Vertical bar: x 280..296 (its outline on the frame's line), rows 22..180.
  EXPECT_EQ(GetPixel(dc, 280, 100), kBlack);
  EXPECT_EQ(GetPixel(dc, 287, 100), kGrey);  // the track
  // The thumb sits at the bottom of the track, just above the down arrow.
  Span thumbTop = ColumnsOf(dc, kWhite, 281, 282, 146, 164);
  EXPECT_GT(thumbTop.count, 0);
  EXPECT_EQ(ColumnsOf(dc, kWhite, 281, 282, 40, 140).count, 0);  // nothing but track above it
  ReleaseDC(hwnd, dc);
}

TEST_F(FrameTest, IconicWindowFrameIsNotPainted) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Icon", 50, 50, 200, 100);
  HDC dc = GetWindowDC(hwnd);
  RECT all{0, 0, 200, 100};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  ShowWindow(hwnd, SW_MINIMIZE);
  Pump();
  FillRect(dc, &all, red);
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(GetPixel(dc, 40, 10), RGB(255, 0, 0));
  DeleteObject(red);
  ReleaseDC(hwnd, dc);
}

TEST_F(FrameTest, ClientDrawingStaysOutOfTheFrame) {
  // Text and fills reaching above or left of the client area must not touch the caption or
  // the border, whether through BeginPaint or GetDC.
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL, "Clip", 50, 50, 240, 120);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  HFONT big = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT over{-5, -30, 300, 10};
  auto draw = [&](HDC dc) {
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, big);
    TextOut(dc, -3, -25, "WWWWWWWWWW", 10);
    ExtTextOut(dc, -3, -25, 0, nullptr, "WWWWWWWWWW", 10, nullptr);
    SelectObject(dc, old);
    FillRect(dc, &over, red);
  };
  InvalidateRect(hwnd, nullptr, TRUE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  ASSERT_NE(dc, 0);
  RECT client;
  GetClientRect(hwnd, &client);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  draw(dc);
  EndPaint(hwnd, &ps);
  dc = GetDC(hwnd);
  draw(dc);
  ReleaseDC(hwnd, dc);

  HDC whole = GetWindowDC(hwnd);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  int top = origin.y - frame.top, left = origin.x - frame.left;
  Span red1 = ColumnsOf(whole, RGB(255, 0, 0), 0, 240, 0, top);
  Span red2 = ColumnsOf(whole, RGB(255, 0, 0), 0, left, 0, 120);
  EXPECT_EQ(red1.count, 0) << "drawn over the caption";
  EXPECT_EQ(red2.count, 0) << "drawn over the border";
  EXPECT_GT(ColumnsOf(whole, RGB(255, 0, 0), left, 240, top, top + 10).count, 0);
  ReleaseDC(hwnd, whole);
  DeleteObject(big);
  DeleteObject(red);
}
