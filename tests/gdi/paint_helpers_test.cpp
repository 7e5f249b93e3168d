// USER's rectangle helpers and system colours.
#include <gtest/gtest.h>

#include "canvas.h"
#include "kernel/handles.h"
#include "user/syscolors.h"

TEST(PaintHelpers, FrameFillInvertAndFocus) {
  Canvas c(12, 10);
  SetBkColor(c.dc, kRed);
  HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
  RECT r{2, 2, 8, 6};
  EXPECT_EQ(FrameRect(c.dc, &r, black), 1);
  EXPECT_EQ(c.Row(2), "..######....");
  EXPECT_EQ(c.Row(3), "..#....#....");
  EXPECT_EQ(c.Row(5), "..######....");
  EXPECT_EQ(c.Row(6), "............");
  EXPECT_EQ(FillRect(c.dc, &r, (HBRUSH)GetStockObject(NULL_BRUSH)), 1);
  EXPECT_EQ(c.At(4, 4), kWhite);  // the null brush paints nothing, not the background colour
  EXPECT_EQ(FillRect(c.dc, &r, (HBRUSH)(COLOR_ACTIVECAPTION + 1)), 1);
  EXPECT_EQ(c.At(4, 4), RGB(0, 0, 128));
  InvertRect(c.dc, &r);
  EXPECT_EQ(c.At(4, 4), RGB(255, 255, 127));
  Canvas f(12, 10);
  DrawFocusRect(f.dc, &r);
  EXPECT_EQ(f.Row(2), "..#.#.#.....");
  DrawFocusRect(f.dc, &r);
  EXPECT_EQ(f.Count(kWhite), 120);
}

TEST(PaintHelpers, SystemColoursAndTheirBrushes) {
  struct {
    int index;
    COLORREF color;
  } cases[] = {{COLOR_BTNFACE, RGB(192, 192, 192)}, {COLOR_BTNSHADOW, RGB(128, 128, 128)},
               {COLOR_BTNHIGHLIGHT, kWhite},        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
               {COLOR_CAPTIONTEXT, kWhite},         {COLOR_WINDOW, kWhite},
               {COLOR_WINDOWTEXT, kBlack},          {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
               {COLOR_GRAYTEXT, RGB(128, 128, 128)}};
  for (auto [index, color] : cases) {
    EXPECT_EQ(GetSysColor(index), color) << index;
    HBRUSH b = win16::user::SysColorBrush(index);
    EXPECT_TRUE(win16::IsSharedHandle(b));
    EXPECT_EQ(win16::user::SysColorBrush(index), b);
    EXPECT_TRUE(DeleteObject(b));  // a no-op: it stays
    Canvas c(2, 2);
    RECT r{0, 0, 2, 2};
    FillRect(c.dc, &r, b);
    EXPECT_EQ(c.At(1, 1), color) << index;
  }
  EXPECT_EQ(win16::user::SysColorBrush(99), 0);
}

TEST(PaintHelpers, RectArithmetic) {
  RECT a, b{0, 0, 10, 10}, c{5, 5, 20, 20}, d;
  SetRect(&a, 1, 2, 3, 4);
  EXPECT_EQ(a, (RECT{1, 2, 3, 4}));
  EXPECT_TRUE(IntersectRect(&d, &b, &c));
  EXPECT_EQ(d, (RECT{5, 5, 10, 10}));
  RECT far{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&d, &b, &far));
  EXPECT_TRUE(IsRectEmpty(&d));
  EXPECT_TRUE(UnionRect(&d, &b, &c));
  EXPECT_EQ(d, (RECT{0, 0, 20, 20}));
  RECT empty{7, 7, 7, 9};
  UnionRect(&d, &empty, &b);
  EXPECT_EQ(d, b);  // an empty rectangle adds nothing
  InflateRect(&a, 1, 1);
  OffsetRect(&a, 10, 0);
  EXPECT_EQ(a, (RECT{10, 1, 14, 5}));
  EXPECT_TRUE(PtInRect(&b, {0, 0}));
  EXPECT_FALSE(PtInRect(&b, {10, 5}));  // right edge is outside
  EXPECT_TRUE(EqualRect(&b, &b));
  EXPECT_FALSE(EqualRect(&b, &c));
}
