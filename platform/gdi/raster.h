// Pixel-level drawing in surface coordinates, clipped to a DC's clip: raster operations,
// brush patterns and horizontal spans, the base of every shape.
#pragma once
#include <algorithm>

#include "gdi/objects.h"

namespace win16::gdi {

// Binary raster operation (R2_*) of pen pixel `p` on destination `d`.
uint32_t Rop2(int rop2, uint32_t p, uint32_t d);
// Ternary raster operation (SRCCOPY...) of pattern, source and destination.
uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d);
// What a pixel becomes when stored in the DC: black or white in a monochrome bitmap.
uint32_t StoreValue(const Dc& dc, uint32_t pixel);

// Calls f(x0, x1) for each visible piece of row y, [x0, x1) in surface coordinates.
template <typename F>
void ForVisible(const Dc& dc, int y, int x0, int x1, F&& f) {
  if (!dc.surface || y < 0 || y >= dc.surface->height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, dc.surface->width);
  for (const RECT& r : dc.s.clip) {
    if (y < r.top || y >= r.bottom) continue;
    int a = std::max(x0, int(r.left)), b = std::min(x1, int(r.right));
    if (a < b) f(a, b);
  }
}

// The brush's pixel at a surface position; false where a hatch leaves the background alone
// (transparent mode) or for the null brush.
bool BrushPixel(const Dc& dc, const Brush& brush, int x, int y, uint32_t* pixel);

void PlotPixel(Dc& dc, int x, int y, uint32_t pixel);  // through the DC's ROP2
void FillSpan(Dc& dc, int y, int x0, int x1, const Brush& brush, int rop2);
void FillBrushRect(Dc& dc, const RECT& surfaceRect, const Brush& brush, int rop2);

}  // namespace win16::gdi
