// PNG output round trip, on a sample of shapes and text (also handy to look at: set
// GDI_SAMPLE_PNG to a path to keep a copy).
#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "drivers/image.h"
#include "support/testenv.h"

namespace {

void DrawSample(Canvas& c) {
  RECT all{0, 0, c.surface.width, c.surface.height};
  FillRect(c.dc, &all, (HBRUSH)(COLOR_BTNFACE + 1));
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 8, 6, "System font: Windows 3.1", 24);
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  TextOut(c.dc, 8, 26, "MS Sans Serif 8: The quick brown fox jumps", 42);
  RECT r{8, 44, 200, 60};
  DrawText(c.dc, "&Browse...   R&&D   Sound &file:", -1, &r, DT_SINGLELINE);
  HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(c.dc, bold);
  TextOut(c.dc, 8, 62, "Bold: Events  Sounds  Enabled", 29);
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  DeleteObject(bold);
  // A chiseled groove and a sunken frame, as dialogs draw them.
  HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ oldPen = SelectObject(c.dc, shadow);
  RECT g{220, 8, 300, 60};
  FrameRect(c.dc, &g, (HBRUSH)GetStockObject(WHITE_BRUSH));
  OffsetRect(&g, -1, -1);
  FrameRect(c.dc, &g, (HBRUSH)(COLOR_BTNSHADOW + 1));
  MoveTo(c.dc, 240, 20);
  LineTo(c.dc, 240, 40);
  SelectObject(c.dc, GetStockObject(WHITE_PEN));
  LineTo(c.dc, 280, 40);
  SelectObject(c.dc, oldPen);
  DeleteObject(shadow);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 128));
  HGDIOBJ oldBrush = SelectObject(c.dc, hatch);
  Ellipse(c.dc, 230, 66, 290, 96);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  POINT star[] = {{20, 96}, {35, 80}, {50, 96}, {20, 86}, {50, 86}};
  Polygon(c.dc, star, 5);
  SelectObject(c.dc, oldBrush);
  DeleteObject(hatch);
}

}  // namespace

TEST(Png, RoundTripKeepsEveryPixel) {
  Canvas c(310, 100);
  DrawSample(c);
  testenv::TempDir dir;
  std::string path = dir / "sample.png";
  ASSERT_TRUE(win16::gdi::SavePng(c.surface, path.c_str()));
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(win16::drv::kPngImages.read_png(path.c_str(), &w, &h, &pixels, false));
  EXPECT_EQ(w, 310);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(pixels, c.surface.pixels);
  if (const char* keep = std::getenv("GDI_SAMPLE_PNG")) win16::gdi::SavePng(c.surface, keep);
}

TEST(Png, Failures) {
  win16::gdi::Surface empty;
  EXPECT_FALSE(win16::gdi::SavePng(empty, "/tmp/never.png"));
  Canvas c(4, 4);
  EXPECT_FALSE(win16::gdi::SavePng(c.surface, "/nonexistent-dir/x.png"));
  int w, h;
  std::vector<uint32_t> px;
  testenv::TempDir dir;
  testenv::WriteFile(dir / "bad.png", "not a png");
  EXPECT_FALSE(win16::drv::kPngImages.read_png((dir / "bad.png").c_str(), &w, &h, &px, false));
}
