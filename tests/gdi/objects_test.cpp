// Object lifetime and selection rules, SaveDC/RestoreDC, device capabilities.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <utility>

#include "canvas.h"
#include "kernel/handles.h"

TEST(Objects, SelectReturnsPreviousAndRejectsBadHandles) {
  Canvas c;
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  EXPECT_EQ(SelectObject(c.dc, red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(c.dc, GetStockObject(BLACK_PEN)), red);
  EXPECT_EQ(SelectObject(c.dc, 0x7777), 0);
  EXPECT_EQ(SelectObject(0x7777, red), 0);
  EXPECT_EQ(SelectObject(c.dc, c.dc), 0);  // a DC is not a drawing object
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_FALSE(DeleteObject(red));  // already gone
}

TEST(Objects, StockObjectsAreSharedAndSurviveDeletion) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, 0);
  EXPECT_TRUE(win16::IsSharedHandle(white));
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  Canvas c;
  SelectObject(c.dc, white);
  RECT r{0, 0, 4, 4};
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  FillRect(c.dc, &r, (HBRUSH)white);
  EXPECT_EQ(c.At(1, 1), kWhite);
  // No stock handle may be read as a COLOR_x + 1 background.
  for (int i = WHITE_BRUSH; i <= SYSTEM_FIXED_FONT; ++i) {
    HGDIOBJ h = GetStockObject(i);
    if (h) {
      EXPECT_GT(h, COLOR_BTNHIGHLIGHT + 1) << i;
    }
  }
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(99), 0);
}

TEST(Objects, SelectedObjectIsNotFreed) {
  Canvas c;
  HBRUSH blue = CreateSolidBrush(kBlue);
  SelectObject(c.dc, blue);
  EXPECT_FALSE(DeleteObject(blue));
  Rectangle(c.dc, 0, 0, 10, 10);
  EXPECT_EQ(c.At(5, 5), kBlue);  // still usable
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(blue));
}

TEST(Objects, SaveAndRestoreBringBackState) {
  Canvas c;
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  int level = SaveDC(c.dc);
  EXPECT_EQ(level, 1);
  SelectObject(c.dc, red);
  SetTextColor(c.dc, kBlue);
  SetViewportOrg(c.dc, 5, 5);
  IntersectClipRect(c.dc, 0, 0, 2, 2);
  EXPECT_EQ(SaveDC(c.dc), 2);
  EXPECT_FALSE(DeleteObject(red));  // held by the DC and a saved state
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetTextColor(c.dc), kBlue);
  EXPECT_TRUE(RestoreDC(c.dc, level));
  EXPECT_EQ(GetTextColor(c.dc), kBlack);
  EXPECT_EQ(GetViewportOrg(c.dc), 0u);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 64, 48}));
  EXPECT_FALSE(RestoreDC(c.dc, 1));  // nothing saved any more
  EXPECT_TRUE(DeleteObject(red));
}

TEST(Objects, DeviceCaps) {
  Canvas c(40, 30);
  struct {
    int index, expected;
  } cases[] = {{HORZRES, 40},   {VERTRES, 30},    {BITSPIXEL, 32}, {PLANES, 1},
               {NUMCOLORS, -1}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}};
  for (auto [index, expected] : cases) EXPECT_EQ(GetDeviceCaps(c.dc, index), expected) << index;
  EXPECT_EQ(GetDeviceCaps(0x7777, HORZRES), 0);
  EXPECT_EQ(GetNearestColor(c.dc, RGB(1, 2, 3)), RGB(1, 2, 3));
  HDC mem = CreateCompatibleDC(c.dc);  // starts with a 1x1 monochrome bitmap
  EXPECT_EQ(GetDeviceCaps(mem, NUMCOLORS), 2);
  EXPECT_EQ(GetNearestColor(mem, RGB(200, 200, 200)), kWhite);
  EXPECT_EQ(GetNearestColor(mem, RGB(100, 0, 0)), kBlack);
  // WIN16_COLORS makes the display report a palette display's colours; bad values are ignored.
  for (auto [setting, colors] : {std::pair{"2", 2}, {"16", 16}, {"1", -1}, {"many", -1}}) {
    setenv("WIN16_COLORS", setting, 1);
    EXPECT_EQ(GetDeviceCaps(c.dc, NUMCOLORS), colors) << setting;
    EXPECT_EQ(GetDeviceCaps(mem, NUMCOLORS), 2) << setting;
  }
  unsetenv("WIN16_COLORS");
  DeleteDC(mem);
}

TEST(Objects, BitmapSitsInOneDcAtATime) {
  Canvas c;
  HDC a = CreateCompatibleDC(c.dc), b = CreateCompatibleDC(c.dc);
  HBITMAP bm = CreateCompatibleBitmap(c.dc, 8, 8);
  HGDIOBJ def = SelectObject(a, bm);
  EXPECT_NE(def, 0);
  EXPECT_EQ(SelectObject(b, bm), 0);
  EXPECT_EQ(SelectObject(c.dc, bm), 0);  // only memory DCs take bitmaps
  EXPECT_FALSE(DeleteObject(bm));
  DeleteDC(a);
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(b);
}
