// Clipping, viewport and surface DC origins.
#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/surface.h"

TEST(Clip, IntersectAndExclude) {
  Canvas c(16, 16);
  EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 12, 12), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(c.dc, 4, 4, 8, 8), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{2, 2, 12, 12}));
  PatBlt(c.dc, 0, 0, 16, 16, BLACKNESS);
  EXPECT_EQ(c.Count(kBlack), 100 - 16);
  EXPECT_EQ(c.At(5, 5), kWhite);
  EXPECT_EQ(c.At(1, 1), kWhite);
  EXPECT_EQ(IntersectClipRect(c.dc, 20, 20, 30, 30), NULLREGION);
  EXPECT_EQ(GetClipBox(c.dc, &box), NULLREGION);
  EXPECT_EQ(IntersectClipRect(0x7777, 0, 0, 1, 1), ERROR_REGION);
}

TEST(Clip, SurfaceOriginViewportAndSurfaceClip) {
  // A DC for a child area at (10, 5) of the surface, limited to its 8x6 rectangle.
  win16::gdi::Surface s;
  s.Resize(32, 24);
  HDC dc = win16::gdi::CreateSurfaceDC(&s, {10, 5}, {10, 5, 18, 11}, 42);
  EXPECT_EQ(win16::gdi::SurfaceDCOwner(dc), 42);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 8, 6}));
  PatBlt(dc, -5, -5, 50, 50, WHITENESS);
  int white = 0;
  for (uint32_t p : s.pixels) white += p == 0xFFFFFF;
  EXPECT_EQ(white, 48);
  SetViewportOrg(dc, 2, 1);
  SetPixel(dc, 0, 0, kRed);
  EXPECT_EQ(s.pixels[size_t(6) * 32 + 12], 0xFF0000u);
  win16::gdi::IntersectSurfaceClip(dc, {10, 5, 12, 7});
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{-2, -1, 0, 1}));
  win16::gdi::DeleteSurfaceDC(dc);
  EXPECT_EQ(GetPixel(dc, 0, 0), COLORREF(-1));
  EXPECT_EQ(win16::gdi::SurfaceDCOwner(dc), 0);
}
