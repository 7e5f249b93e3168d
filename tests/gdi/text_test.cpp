// Fonts, metrics and text output.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"

namespace {

TEXTMETRIC Metrics(HDC dc) {
  TEXTMETRIC tm{};
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  return tm;
}

int Width(HDC dc, const char* s) { return LOWORD(GetTextExtent(dc, s, int(std::strlen(s)))); }

}  // namespace

TEST(Text, DialogFontHasTheClassicMetrics) {
  Canvas c;
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  TEXTMETRIC tm = Metrics(c.dc);
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAveCharWidth, 5);  // the width of "x", as the raster font gives it
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(HIWORD(GetTextExtent(c.dc, "Hg", 2)), 13);
  char face[LF_FACESIZE];
  EXPECT_GT(GetTextFace(c.dc, sizeof face, face), 0);
  EXPECT_STREQ(face, "MS Sans Serif");
  EXPECT_EQ(tm.tmInternalLeading, 2);
}

TEST(Text, SizesPickTheNearestStrike) {
  // 8, 10 and 12 points at 96 dpi by character height, and cell heights.
  struct {
    int height, cell, leading;
  } cases[] = {{-11, 13, 2}, {-13, 16, 3}, {-16, 20, 4}, {13, 13, 2},
               {16, 16, 3},  {14, 13, 2},  {-9, 13, 2}};
  Canvas c;
  for (auto [height, cell, leading] : cases) {
    HFONT f = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(c.dc, f);
    TEXTMETRIC tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmHeight, cell) << height;
    EXPECT_EQ(tm.tmInternalLeading, leading) << height;
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
}

TEST(Text, SystemFontIsBoldSixteenPixels) {
  Canvas c;
  TEXTMETRIC tm = Metrics(c.dc);  // the default font of a new DC
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_TRUE(tm.tmPitchAndFamily & 1);  // variable pitch
  char face[LF_FACESIZE];
  GetTextFace(c.dc, sizeof face, face);
  EXPECT_STREQ(face, "System");
  EXPECT_LT(Width(c.dc, "iiii"), Width(c.dc, "WWWW"));
}

TEST(Text, ExtentGrowsWithTextAndWeight) {
  Canvas c;
  HFONT normal = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HFONT big = CreateFont(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(c.dc, normal);
  int n = Width(c.dc, "Sound");
  EXPECT_GT(n, 20);
  EXPECT_EQ(Width(c.dc, "SoundSound"), 2 * n);
  EXPECT_EQ(Width(c.dc, ""), 0);
  SelectObject(c.dc, bold);
  EXPECT_GT(Width(c.dc, "Sound"), n);
  SelectObject(c.dc, big);
  EXPECT_EQ(Metrics(c.dc).tmHeight, 30);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {normal, bold, big}) EXPECT_TRUE(DeleteObject(f));
}

TEST(Text, TextOutPlacesInkInsideTheCell) {
  Canvas c(80, 30);
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 10, 5, "Hello", 5);
  RECT ink = c.Ink();
  int w = Width(c.dc, "Hello");
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + w);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 5 + 13);
  EXPECT_EQ(c.Count(kBlack) + c.Count(kWhite), 80 * 30);  // crisp: no grey edges

  // Opaque mode fills the whole cell; right and baseline alignment move the text.
  Canvas o(80, 30);
  SelectObject(o.dc, GetStockObject(ANSI_VAR_FONT));
  SetBkColor(o.dc, kRed);
  SetTextAlign(o.dc, TA_RIGHT | TA_BASELINE);
  TextOut(o.dc, 70, 20, "Hello", 5);
  TEXTMETRIC tm = Metrics(o.dc);
  EXPECT_EQ(o.Ink(), (RECT{70 - w, 20 - tm.tmAscent, 70, 20 + tm.tmDescent}));
  EXPECT_GT(o.Count(kRed), 0);
}

TEST(Text, ExtTextOutOpaqueAndClipped) {
  Canvas c(60, 20);
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(c.dc, TRANSPARENT);
  SetBkColor(c.dc, kBlue);
  RECT r{0, 0, 12, 20};
  ExtTextOut(c.dc, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr);
  EXPECT_EQ(c.Ink(), (RECT{0, 0, 12, 20}));
  EXPECT_EQ(c.At(0, 19), kBlue);
  EXPECT_GT(c.Count(kBlack), 0);
  // Explicit spacing.
  Canvas d(60, 20);
  SelectObject(d.dc, GetStockObject(ANSI_VAR_FONT));
  const int dx[] = {20, 20};
  ExtTextOut(d.dc, 0, 0, 0, nullptr, "ll", 2, dx);
  RECT ink = d.Ink();
  EXPECT_GE(ink.right, 20);
}

TEST(Text, UnderlineFont) {
  Canvas c(60, 20);
  HFONT u = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 1, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(c.dc, u);
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 0, 0, "ab", 2);
  int baseline = Metrics(c.dc).tmAscent;
  EXPECT_EQ(c.Row(baseline + 1).substr(0, size_t(Width(c.dc, "ab"))),
            std::string(size_t(Width(c.dc, "ab")), '#'));
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(u);
}

TEST(Text, Utf8AndAnsiBytesShowTheSameLetters) {
  auto draw = [](const char* s) {
    Canvas c(40, 16);
    SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
    TextOut(c.dc, 0, 0, s, int(std::strlen(s)));
    return c.surface.pixels;
  };
  // UTF-8 sequences decode; a byte that starts no valid sequence is Windows' ANSI code page.
  EXPECT_EQ(draw("\xC3\x84g"), draw("\xC4g"));    // Ä
  EXPECT_EQ(draw("\xE2\x82\xAC"), draw("\x80"));  // the euro sign
  EXPECT_NE(draw("\xC4g"), draw("?g"));
  // Letters the face lacks come from a wider face rather than as '?'.
  EXPECT_NE(draw("\xCE\xBB"), draw("?"));  // λ
  EXPECT_GT(Width(Canvas().dc, "\xCE\xBB"), 0);
}

TEST(Text, BoldIsVisiblyBolderAtEverySize) {
  // Headings use the larger strikes; each must come out with thicker strokes and say so.
  for (int height : {-11, -13, -16, 13, 16, 20, -20}) {
    Canvas c(200, 40);
    int ink[2] = {};
    for (int weight : {FW_NORMAL, FW_BOLD}) {
      HFONT f = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
      SelectObject(c.dc, f);
      if (weight == FW_BOLD) {
        EXPECT_EQ(Metrics(c.dc).tmWeight, FW_BOLD) << height;
      }
      RECT all{0, 0, 200, 40};
      FillRect(c.dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
      TextOut(c.dc, 2, 2, "Sound Events", 12);
      ink[weight == FW_BOLD] = c.Count(kBlack);
      SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
      DeleteObject(f);
    }
    EXPECT_GT(ink[1] * 10, ink[0] * 13) << height << ": " << ink[0] << " vs " << ink[1];
  }
}
