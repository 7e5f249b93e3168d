// Painting: WM_PAINT from update regions, the class background, clipping of children, redraw
// off, and saving a window as a PNG.
#include "user_fixture.h"

#include "support/testenv.h"
#include "user/inject.h"
#include "user/window.h"

namespace usertest {
namespace {

using PaintTest = UserTest;

// The pixel at a client point of `hwnd`, read from its top-level window's surface.
COLORREF PixelAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  HWND top = hwnd;
  while (GetParent(top) && (GetWindowLong(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
  RECT r;
  GetWindowRect(top, &r);
  auto* w = win16::user::FindWindowRecord(top);
  uint32_t px = w->surface->pixels[size_t((p.y - r.top) * w->surface->width + (p.x - r.left))];
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

TEST_F(PaintTest, ShowingPaintsFrameThenBackgroundOnce) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  Pump();
  std::vector<UINT> paint;
  for (UINT m : Messages(hwnd))
    if (m == WM_PAINT || m == WM_NCPAINT || m == WM_ERASEBKGND) paint.push_back(m);
  EXPECT_EQ(paint, (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  EXPECT_EQ(PixelAt(hwnd, 50, 50), GetSysColor(COLOR_BTNFACE));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
}

TEST_F(PaintTest, UpdateRegionsAddUpAndValidate) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  Pump();
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15}, got;
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(hwnd, &got, FALSE));
  RECT both{10, 5, 40, 20};
  EXPECT_TRUE(EqualRect(&got, &both));
  handler = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    log.push_back(
        {h, WM_USER, WPARAM(ps.rcPaint.left), MAKELPARAM(ps.rcPaint.right, ps.rcPaint.bottom)});
    EndPaint(h, &ps);
    return *r = 0, true;
  };
  Clear();
  Pump();
  auto painted = Find(WM_USER);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].wParam, 10);
  EXPECT_EQ(painted[0].lParam, MAKELPARAM(40, 20));
  EXPECT_FALSE(GetUpdateRect(hwnd, &got, FALSE));
  InvalidateRect(hwnd, &a, FALSE);
  ValidateRect(hwnd, nullptr);
  EXPECT_FALSE(GetUpdateRect(hwnd, &got, FALSE));
}

TEST_F(PaintTest, ClipChildrenKeepsTheParentOffItsChildren) {
  static const COLORREF red = RGB(255, 0, 0);
  for (bool clip : {true, false}) {
    SCOPED_TRACE(clip);
    HWND parent =
        Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0), 10, 10, 200, 150);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 20, 20, 40, 40, parent);
    Pump();
    HBRUSH brush = CreateSolidBrush(red);
    HDC hdc = GetDC(parent);
    RECT all{0, 0, 200, 150};
    FillRect(hdc, &all, brush);
    ReleaseDC(parent, hdc);
    DeleteObject(brush);
    EXPECT_EQ(PixelAt(parent, 5, 5), red);
    EXPECT_EQ(PixelAt(child, 10, 10), clip ? GetSysColor(COLOR_BTNFACE) : red);
    TearDown();
  }
}

TEST_F(PaintTest, IgnoredPaintStopsButRepaintRequestsInsidePaintStay) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  Pump();
  static int againLeft;
  againLeft = 2;
  handler = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    if (againLeft-- > 0) InvalidateRect(h, nullptr, FALSE);  // an animation's next frame
    return *r = 0, true;
  };
  InvalidateRect(hwnd, nullptr, FALSE);
  Clear();
  Pump();
  EXPECT_EQ(Find(WM_PAINT).size(), 3u);

  handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    return m == WM_PAINT ? (*r = 0, true) : false;
  };
  InvalidateRect(hwnd, nullptr, FALSE);
  Clear();
  Pump();  // would never end if the ignored update region stayed
  EXPECT_EQ(Find(WM_PAINT).size(), 1u);
}

TEST_F(PaintTest, RedrawOffHoldsPaintingUntilOn) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  Pump();
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  Clear();
  Pump();
  EXPECT_EQ(IndexOf(WM_PAINT), -1);
  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  Pump();
  EXPECT_NE(IndexOf(WM_PAINT, hwnd), -1);
}

TEST_F(PaintTest, SaveWindowPngWritesTheWholeWindow) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 120, 90);
  testenv::TempDir dir;
  std::string path = dir / "w.png";
  ASSERT_TRUE(win16::user::SaveWindowPng(hwnd, path.c_str()));
  std::string png = testenv::ReadFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 120u);  // IHDR width and height: frame included
  EXPECT_EQ(be32(20), 90u);
  EXPECT_FALSE(win16::user::SaveWindowPng(0, path.c_str()));
}

TEST_F(PaintTest, ScreenDCMeasuresLikeAWindowDC) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HDC win = GetDC(hwnd);
  ASSERT_NE(win, 0);
  TEXTMETRIC want{};
  GetTextMetrics(win, &want);
  DWORD extent = GetTextExtent(win, "Sound Events", 12);
  for (HWND screenOwner : {HWND(0), GetDesktopWindow()}) {
    HDC screen = GetDC(screenOwner);
    ASSERT_NE(screen, 0);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(screen, &tm));
    EXPECT_EQ(tm.tmHeight, want.tmHeight);
    EXPECT_EQ(tm.tmAveCharWidth, want.tmAveCharWidth);
    EXPECT_EQ(GetTextExtent(screen, "Sound Events", 12), extent);
    RECT box;
    GetClipBox(screen, &box);
    EXPECT_EQ(box.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(box.bottom, GetSystemMetrics(SM_CYSCREEN));
    // Drawing on it works and is read back, and touches no window.
    SetPixel(screen, 30, 40, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 30, 40), RGB(255, 0, 0));
    EXPECT_EQ(ReleaseDC(screenOwner, screen), 1);
    EXPECT_FALSE(GetTextMetrics(screen, &tm));  // released: the handle is gone
    EXPECT_EQ(ReleaseDC(screenOwner, screen), 0);
  }
  // Two at once are independent DCs on the one screen.
  HDC a = GetDC(0), b = GetDC(0);
  EXPECT_NE(a, b);
  SelectObject(a, GetStockObject(ANSI_VAR_FONT));
  ReleaseDC(0, a);
  TEXTMETRIC tm{};
  EXPECT_TRUE(GetTextMetrics(b, &tm));
  EXPECT_EQ(tm.tmHeight, want.tmHeight);
  ReleaseDC(0, b);
  ReleaseDC(hwnd, win);
}

}  // namespace
}  // namespace usertest
