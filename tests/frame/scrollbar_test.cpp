#include "frame_fixture.h"
#include "user/inject.h"

using frametest::FrameTest;

TEST_F(FrameTest, ScrollRangeAndPosition) {
  HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL, "Scroll", 100, 100, 300, 200);
  int lo = -1, hi = -1;
  GetScrollRange(hwnd, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
  EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 3, TRUE), 0);
  EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 50, TRUE), 3);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 10);  // kept inside the range
  EXPECT_EQ(GetScrollPos(0, SB_VERT), 0);
  EXPECT_EQ(SetScrollPos(hwnd, 7, 1, FALSE), 0);

  RECT before, after;
  GetClientRect(hwnd, &before);
  SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);  // an empty range hides the bar
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(hwnd, &after);
  EXPECT_EQ(after.right - before.right, 16);
  ShowScrollBar(hwnd, SB_VERT, TRUE);
  EXPECT_NE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(hwnd, &after);
  EXPECT_EQ(after.right, before.right);
}

TEST_F(FrameTest, ClickingTheBarSendsScrollCodes) {
  // Thin frame, width 300, height 200: the bar spans x 283..299 and rows 19..199 (arrows of
  // 17 rows at each end); range 0..10 at 0 puts the thumb just below the up arrow.
  struct Case {
    int y;
    int code;
  } cases[] = {{25, SB_LINEUP}, {190, SB_LINEDOWN}, {120, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL, "Scroll", 100, 100, 300, 200);
    SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
    frametest::Log().clear();
    Click(At(hwnd, 290, c.y));
    Pump();
    auto got = Received(WM_VSCROLL);
    ASSERT_EQ(got.size(), 2u) << c.y;
    EXPECT_EQ(int(got[0].wParam), c.code) << c.y;
    EXPECT_EQ(int(got[1].wParam), SB_ENDSCROLL);
    DestroyWindow(hwnd);
  }
}

TEST_F(FrameTest, DraggingTheThumbTracksPositions) {
  HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL, "Thumb", 100, 100, 300, 200);
  SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
  // Track rows 35..182 hold a 17-row thumb: 130 rows of travel for 10 steps.
  POINT grab = At(hwnd, 290, 44);
  win16::user::InjectMouseMove(grab.x, grab.y);
  win16::user::InjectMouseButton(grab.x, grab.y, 1, true);
  // One move per timer tick: queued moves merge into the last one.
  frametest::OnNextTimer([=] {
    win16::user::InjectMouseMove(grab.x, grab.y + 65);
    frametest::OnNextTimer([=] {
      win16::user::InjectMouseMove(grab.x + 40, grab.y + 500);
      win16::user::InjectMouseButton(grab.x + 40, grab.y + 500, 1, false);
    });
  });
  PumpFor(100);
  auto got = Received(WM_VSCROLL);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].wParam, SB_THUMBTRACK);
  EXPECT_EQ(LOWORD(got[0].lParam), 5);
  EXPECT_EQ(got[1].wParam, SB_THUMBTRACK);
  EXPECT_EQ(LOWORD(got[1].lParam), 10);
  EXPECT_EQ(got[2].wParam, SB_THUMBPOSITION);
  EXPECT_EQ(LOWORD(got[2].lParam), 10);
  EXPECT_EQ(got[3].wParam, SB_ENDSCROLL);
}

TEST_F(FrameTest, WheelScrollsTheNearestWindowWithAVerticalBar) {
  HWND outer = Make(WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL, "Wheel", 100, 100, 300, 200);
  HWND plain = Make(WS_OVERLAPPED | WS_CAPTION, "No bar", 500, 100, 200, 200);
  // A child without a bar passes the wheel to its parent; a list box scrolls itself.
  HWND inner = CreateWindow("FrameTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 60, outer, 0,
                            0, nullptr);
  HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                           120, 10, 120, 60, outer, 0, 0, nullptr);
  ASSERT_TRUE(inner && list);
  for (int i = 0; i < 20; ++i) SendMessage(list, LB_ADDSTRING, 0, LPARAM("item"));
  Pump();
  struct Case {
    POINT at;
    int delta;
    size_t lines;  // line messages the logging windows get, then one SB_ENDSCROLL
    int code;
  } cases[] = {{At(outer, 250, 150), -1, 3, SB_LINEDOWN},
               {At(inner, 30, 30), 2, 6, SB_LINEUP},
               {At(plain, 30, 30), -1, 0, 0},
               {At(list, 30, 30), -1, 0, 0}};
  for (const Case& c : cases) {
    frametest::Log().clear();
    win16::user::InjectWheel(c.at.x, c.at.y, c.delta);
    Pump();
    auto got = Received(WM_VSCROLL);
    ASSERT_EQ(got.size(), c.lines ? c.lines + 1 : 0) << c.at.x << "," << c.at.y;
    for (size_t i = 0; i < c.lines; ++i) EXPECT_EQ(int(got[i].wParam), c.code);
    if (c.lines) {
      EXPECT_EQ(int(got.back().wParam), SB_ENDSCROLL);
    }
  }
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
}
