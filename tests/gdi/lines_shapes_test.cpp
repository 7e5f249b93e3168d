// Lines (last pixel left out), pen styles, ROP2, and the filled shapes.
#include <gtest/gtest.h>

#include "canvas.h"

TEST(Lines, LastPixelIsLeftOut) {
  struct {
    POINT from, to;
    int pixels;
  } cases[] = {
      {{2, 2}, {10, 2}, 8}, {{10, 2}, {2, 2}, 8}, {{3, 1}, {3, 9}, 8},   {{1, 1}, {7, 7}, 6},
      {{7, 7}, {1, 1}, 6},  {{4, 4}, {4, 4}, 0},  {{0, 0}, {12, 4}, 12},
  };
  for (auto& k : cases) {
    Canvas c(16, 12);
    MoveTo(c.dc, k.from.x, k.from.y);
    LineTo(c.dc, k.to.x, k.to.y);
    EXPECT_EQ(c.Count(kBlack), k.pixels) << k.from.x << "," << k.from.y;
    if (k.pixels) {
      EXPECT_EQ(c.At(k.from.x, k.from.y), kBlack);
    }
    EXPECT_EQ(c.At(k.to.x, k.to.y), kWhite);
  }
}

TEST(Lines, CurrentPositionMovesAndPolylineJoins) {
  Canvas c(16, 12);
  EXPECT_EQ(MoveTo(c.dc, 2, 3), DWORD(MAKELONG(0, 0)));
  LineTo(c.dc, 6, 3);
  LineTo(c.dc, 6, 7);
  EXPECT_EQ(MoveTo(c.dc, 0, 0), DWORD(MAKELONG(6, 7)));
  EXPECT_EQ(c.At(6, 3), kBlack);  // the corner comes from the second line
  EXPECT_EQ(c.Count(kBlack), 8);
  Canvas p(16, 12);
  POINT pts[] = {{1, 1}, {5, 1}, {5, 5}};
  Polyline(p.dc, pts, 3);
  EXPECT_EQ(p.Count(kBlack), 8);
  EXPECT_EQ(p.At(5, 5), kWhite);
}

TEST(Lines, PenStyles) {
  auto row = [](int style, int width, int bkMode) {
    Canvas c(30, 8);
    SetBkMode(c.dc, bkMode);
    SetBkColor(c.dc, kRed);
    HPEN pen = CreatePen(style, width, kBlack);
    SelectObject(c.dc, pen);
    MoveTo(c.dc, 0, 3);
    LineTo(c.dc, 30, 3);
    std::string s;
    for (int x = 0; x < 30; ++x) s += c.At(x, 3) == kBlack ? '#' : c.At(x, 3) == kRed ? 'r' : '.';
    int thick = 0;
    for (int y = 0; y < 8; ++y) thick += c.At(10, y) == kBlack;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    return std::make_pair(s, thick);
  };
  EXPECT_EQ(row(PS_SOLID, 1, OPAQUE).first, std::string(30, '#'));
  EXPECT_EQ(row(PS_DOT, 1, TRANSPARENT).first, "###...###...###...###...###...");
  EXPECT_EQ(row(PS_DOT, 1, OPAQUE).first, "###rrr###rrr###rrr###rrr###rrr");
  EXPECT_EQ(row(PS_DASH, 1, TRANSPARENT).first.substr(0, 26), std::string(18, '#') + "......##");
  EXPECT_EQ(row(PS_NULL, 1, OPAQUE).first, std::string(30, '.'));
  EXPECT_EQ(row(PS_SOLID, 3, OPAQUE).second, 3);
}

TEST(Lines, BinaryRasterOps) {
  Canvas c(8, 4);
  RECT r{0, 0, 8, 4};
  HBRUSH gray = CreateSolidBrush(RGB(0x30, 0x60, 0x90));
  FillRect(c.dc, &r, gray);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x0F, 0x00));
  SelectObject(c.dc, pen);
  struct {
    int rop;
    COLORREF expected;
  } cases[] = {{R2_COPYPEN, RGB(0xFF, 0x0F, 0x00)},
               {R2_XORPEN, RGB(0x30 ^ 0xFF, 0x60 ^ 0x0F, 0x90)},
               {R2_NOT, RGB(0xCF, 0x9F, 0x6F)},
               {R2_BLACK, kBlack},
               {R2_WHITE, kWhite}};
  int y = 0;
  for (auto [rop, expected] : cases) {
    Canvas d(8, 4);
    FillRect(d.dc, &r, gray);
    SelectObject(d.dc, pen);
    EXPECT_EQ(SetROP2(d.dc, rop), R2_COPYPEN);
    MoveTo(d.dc, 0, y);
    LineTo(d.dc, 4, y);
    EXPECT_EQ(d.At(1, y), expected) << rop;
    SelectObject(d.dc, GetStockObject(BLACK_PEN));
  }
  // XOR twice gives back what was there.
  SetROP2(c.dc, R2_XORPEN);
  for (int i = 0; i < 2; ++i) {
    MoveTo(c.dc, 0, 1);
    LineTo(c.dc, 8, 1);
  }
  EXPECT_EQ(c.At(3, 1), RGB(0x30, 0x60, 0x90));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteObject(gray);
}

TEST(Shapes, RectangleOutlineAndFill) {
  Canvas c(16, 12);
  HBRUSH blue = CreateSolidBrush(kBlue);
  SelectObject(c.dc, blue);
  Rectangle(c.dc, 2, 2, 8, 6);
  EXPECT_EQ(c.Row(2), "..######........");
  EXPECT_EQ(c.Row(5), "..######........");
  EXPECT_EQ(c.Row(3, kBlue), "...####.........");
  EXPECT_EQ(c.Row(6), std::string(16, '.'));
  // Without a pen the fill stops one pixel short on the right and bottom.
  Canvas n(16, 12);
  SelectObject(n.dc, blue);
  SelectObject(n.dc, GetStockObject(NULL_PEN));
  Rectangle(n.dc, 2, 2, 8, 6);
  EXPECT_EQ(n.Ink(), (RECT{2, 2, 7, 5}));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(n.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
}

TEST(Shapes, HatchBrushFollowsBkMode) {
  Canvas c(16, 16);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlue);
  SelectObject(c.dc, hatch);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SetBkColor(c.dc, kRed);
  PatBlt(c.dc, 0, 0, 16, 16, PATCOPY);
  EXPECT_EQ(c.Count(kBlue), 2 * 16 * 2 - 4);  // two lines each way per 8x8 tile
  EXPECT_EQ(c.Count(kRed), 256 - c.Count(kBlue));
  Canvas t(16, 16);
  SelectObject(t.dc, hatch);
  SetBkMode(t.dc, TRANSPARENT);
  PatBlt(t.dc, 0, 0, 16, 16, PATCOPY);
  EXPECT_EQ(t.Count(kWhite), 256 - t.Count(kBlue));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  EXPECT_EQ(CreateHatchBrush(9, kBlue), 0);
}

TEST(Shapes, EllipseAndPolygon) {
  Canvas c(20, 20);
  HBRUSH blue = CreateSolidBrush(kBlue);
  SelectObject(c.dc, blue);
  Ellipse(c.dc, 2, 2, 18, 14);
  EXPECT_EQ(c.Ink(), (RECT{2, 2, 18, 14}));
  EXPECT_EQ(c.At(10, 8), kBlue);
  EXPECT_EQ(c.At(2, 2), kWhite);  // corners of the box stay
  EXPECT_EQ(c.At(2, 8), kBlack);  // the outline touches the box's sides
  EXPECT_EQ(c.At(10, 2), kBlack);
  Canvas p(20, 20);
  SelectObject(p.dc, blue);
  POINT tri[] = {{2, 2}, {16, 2}, {2, 16}};
  Polygon(p.dc, tri, 3);
  EXPECT_EQ(p.At(4, 4), kBlue);
  EXPECT_EQ(p.At(14, 14), kWhite);
  EXPECT_EQ(p.At(2, 2), kBlack);
  EXPECT_EQ(p.At(9, 2), kBlack);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(p.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
}

TEST(Shapes, SetAndGetPixel) {
  Canvas c(8, 8);
  EXPECT_EQ(SetPixel(c.dc, 3, 4, kRed), kRed);
  EXPECT_EQ(GetPixel(c.dc, 3, 4), kRed);
  EXPECT_EQ(SetPixel(c.dc, 30, 4, kRed), COLORREF(-1));
  EXPECT_EQ(GetPixel(c.dc, -1, 0), COLORREF(-1));
  EXPECT_EQ(GetPixel(0x7777, 0, 0), COLORREF(-1));
}

TEST(Shapes, FarCoordinatesAreClippedToTheSurface) {
  Canvas c(16, 12);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(c.dc, -32000, -32000, 32000, 32000);
  EXPECT_EQ(c.Count(kBlack), 16 * 12);
  Canvas e(16, 12);
  SelectObject(e.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(e.dc, -32000, -32000, 32000, 32000);
  EXPECT_EQ(e.Count(kBlack), 16 * 12);
  POINT far[] = {{-32000, -32000}, {32000, -32000}, {0, 32000}};
  Canvas p(16, 12);
  SelectObject(p.dc, GetStockObject(BLACK_BRUSH));
  Polygon(p.dc, far, 3);
  EXPECT_EQ(p.Count(kBlack), 16 * 12);
  SelectObject(p.dc, GetStockObject(WHITE_PEN));
  MoveTo(p.dc, -32000, 5);
  LineTo(p.dc, 32000, 5);
  EXPECT_EQ(p.Row(5, kWhite), std::string(16, '#'));
  SelectObject(p.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(e.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(p.dc, GetStockObject(WHITE_BRUSH));
}
