#include "gdi/raster.h"

#include <algorithm>

namespace win16::gdi {

uint32_t Rop2(int rop2, uint32_t p, uint32_t d) {
  if (rop2 == R2_COPYPEN) return p;
  // R2 codes minus one are truth tables indexed by (pen bit << 1 | destination bit).
  unsigned table = unsigned(rop2 - 1) & 15;
  uint32_t r = 0;
  for (unsigned i = 0; i < 4; ++i)
    if (table >> i & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  // Bits 16..23 are a truth table indexed by (pattern << 2 | source << 1 | destination).
  unsigned table = (rop >> 16) & 0xFF;
  switch (table) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
  }
  uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i)
    if (table >> i & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

uint32_t StoreValue(const Dc& dc, uint32_t pixel) {
  if (!dc.mono()) return pixel & 0xFFFFFF;
  int luma = int(pixel >> 16 & 0xFF) * 30 + int(pixel >> 8 & 0xFF) * 59 + int(pixel & 0xFF) * 11;
  return luma >= 128 * 100 ? 0xFFFFFF : 0;
}

namespace {

bool HatchBit(int style, int x, int y) {
  switch (style) {
    case HS_HORIZONTAL: return y == 4;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 4 || y == 4;
    case HS_DIAGCROSS: return x == y || x + y == 7;
  }
  return false;
}

}  // namespace

bool BrushPixel(const Dc& dc, const Brush& brush, int x, int y, uint32_t* pixel) {
  switch (brush.type) {
    case Brush::Null: return false;
    case Brush::Solid: *pixel = ToPixel(brush.color); return true;
    case Brush::Hatch:
      if (HatchBit(brush.hatch, (x - dc.s.brushOrg.x) & 7, (y - dc.s.brushOrg.y) & 7)) {
        *pixel = ToPixel(brush.color);
        return true;
      }
      if (dc.s.bkMode != OPAQUE) return false;
      *pixel = ToPixel(dc.s.bkColor);
      return true;
  }
  return false;
}

void PlotPixel(Dc& dc, int x, int y, uint32_t pixel) {
  ForVisible(dc, y, x, x + 1, [&](int, int) {
    uint32_t& d = dc.surface->pixels[size_t(y) * dc.surface->width + x];
    d = StoreValue(dc, Rop2(dc.s.rop2, pixel, d));
  });
}

void FillSpan(Dc& dc, int y, int x0, int x1, const Brush& brush, int rop2) {
  if (brush.type == Brush::Null) return;
  ForVisible(dc, y, x0, x1, [&](int a, int b) {
    uint32_t* row = dc.surface->pixels.data() + size_t(y) * dc.surface->width;
    if (brush.type == Brush::Solid && rop2 == R2_COPYPEN) {
      std::fill(row + a, row + b, StoreValue(dc, ToPixel(brush.color)));
      return;
    }
    for (int x = a; x < b; ++x) {
      uint32_t p;
      if (BrushPixel(dc, brush, x, y, &p)) row[x] = StoreValue(dc, Rop2(rop2, p, row[x]));
    }
  });
}

void FillBrushRect(Dc& dc, const RECT& r, const Brush& brush, int rop2) {
  if (!dc.surface) return;
  int top = std::max(int(r.top), 0), bottom = std::min(int(r.bottom), dc.surface->height);
  for (int y = top; y < bottom; ++y) FillSpan(dc, y, r.left, r.right, brush, rop2);
}

}  // namespace win16::gdi
