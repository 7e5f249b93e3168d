// Block transfers: the common raster operations, monochrome conversion, stretching.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

// A memory DC holding a colour bitmap filled with `color`.
struct MemDc {
  MemDc(HDC like, int w, int h, COLORREF color) {
    dc = CreateCompatibleDC(like);
    bitmap = CreateCompatibleBitmap(like, w, h);
    old = SelectObject(dc, bitmap);
    HBRUSH b = CreateSolidBrush(color);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~MemDc() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

}  // namespace

TEST(Blit, TernaryRasterOps) {
  const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0xCC, 0x33, 0xAA),
                 pat = RGB(0x12, 0x34, 0x56);
  auto bits = [](COLORREF c) { return c & 0xFFFFFF; };
  struct {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, src},
      {SRCAND, bits(src & dst)},
      {SRCPAINT, bits(src | dst)},
      {SRCINVERT, bits(src ^ dst)},
      {PATCOPY, pat},
      {PATINVERT, bits(pat ^ dst)},
      {DSTINVERT, bits(~dst)},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
  };
  for (auto [rop, expected] : cases) {
    Canvas c(8, 8);
    MemDc s(c.dc, 4, 4, src);
    HBRUSH d = CreateSolidBrush(dst), p = CreateSolidBrush(pat);
    RECT all{0, 0, 8, 8};
    FillRect(c.dc, &all, d);
    SelectObject(c.dc, p);
    EXPECT_TRUE(BitBlt(c.dc, 2, 2, 4, 4, s.dc, 0, 0, rop));
    EXPECT_EQ(c.At(3, 3), expected) << std::hex << rop;
    EXPECT_EQ(c.At(1, 1), dst) << std::hex << rop;
    EXPECT_EQ(c.At(6, 6), dst) << std::hex << rop;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(d);
    DeleteObject(p);
  }
}

TEST(Blit, NeedsASourceOnlyWhenTheOpReadsOne) {
  Canvas c(8, 8);
  EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 4, 0, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(c.dc, 0, 0, 4, 4, 0, 0, 0, BLACKNESS));
  EXPECT_EQ(c.At(3, 3), kBlack);
  EXPECT_FALSE(PatBlt(c.dc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_FALSE(PatBlt(0x7777, 0, 0, 4, 4, PATCOPY));
}

TEST(Blit, MonochromeConvertsThroughTextAndBackgroundColours) {
  // 1-bpp rows are padded to 16 bits: 0xA0 = pixels 1,0,1,0 (1 is white).
  const BYTE bits[] = {0xA0, 0, 0x50, 0};
  HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
  ASSERT_NE(mono, 0);
  Canvas c(8, 4);
  HDC mem = CreateCompatibleDC(c.dc);
  HGDIOBJ old = SelectObject(mem, mono);
  SetTextColor(c.dc, kRed);  // black source bits become the text colour
  SetBkColor(c.dc, kBlue);   // white ones the background colour
  BitBlt(c.dc, 0, 0, 4, 2, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(c.At(0, 0), kBlue);
  EXPECT_EQ(c.At(1, 0), kRed);
  EXPECT_EQ(c.At(0, 1), kRed);
  EXPECT_EQ(c.At(1, 1), kBlue);
  // Colour to monochrome: the source's background colour becomes white, the rest black.
  SetBkColor(c.dc, kBlue);
  BitBlt(mem, 0, 0, 4, 2, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mem, 1, 0), kBlack);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mono);
}

TEST(Blit, StretchScalesAndMirrors) {
  const BYTE bits[] = {0x40, 0};  // pixels 0,1 (black, white)
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
  Canvas c(8, 4);
  HDC mem = CreateCompatibleDC(c.dc);
  HGDIOBJ old = SelectObject(mem, mono);
  StretchBlt(c.dc, 0, 0, 8, 2, mem, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(c.Row(0), "####....");
  EXPECT_EQ(c.Row(1), "####....");
  StretchBlt(c.dc, 0, 2, 8, 1, mem, 2, 0, -2, 1, SRCCOPY);  // source [0, 2) read backwards
  EXPECT_EQ(c.Row(2), "....####");
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mono);
}

TEST(Blit, OverlappingCopyScrollsCleanly) {
  Canvas c(8, 1);
  for (int x = 0; x < 8; ++x) SetPixel(c.dc, x, 0, RGB(x, 0, 0));
  BitBlt(c.dc, 1, 0, 7, 1, c.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(c.At(x, 0), RGB(x - 1, 0, 0));
}

TEST(Blit, DrawImageBlendsByAlpha) {
  Canvas c(4, 1);
  const uint32_t argb[] = {0x00FF0000, 0xFFFF0000, 0x800000FF};
  EXPECT_TRUE(win16::gdi::DrawImage(c.dc, 0, 0, argb, 3, 1));
  EXPECT_EQ(c.At(0, 0), kWhite);
  EXPECT_EQ(c.At(1, 0), kRed);
  EXPECT_EQ(c.At(2, 0), RGB(127, 127, 255));
}
