#include "gdi/lines.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "gdi/raster.h"

namespace win16::gdi {

namespace {

// Alternating on and off run lengths of the styled pens, in pixels.
const std::vector<int>& Pattern(int style) {
  static const std::vector<int> solid{}, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
  }
  return solid;
}

// Whether step `n` of a pattern is in an "on" run.
bool On(const std::vector<int>& pattern, int n) {
  if (pattern.empty()) return true;
  int total = 0;
  for (int len : pattern) total += len;
  n %= total;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (n < pattern[i]) return i % 2 == 0;
    n -= pattern[i];
  }
  return true;
}

}  // namespace

void LineDrawer::Dot(int x, int y) {
  // Styles only apply to one-pixel pens, as on Windows 3.1.
  bool styled = pen_.width == 1;
  bool on = !styled || On(Pattern(pen_.style), step_++);
  if (!on && dc_.s.bkMode != OPAQUE) return;
  uint32_t pixel = ToPixel(on ? pen_.color : dc_.s.bkColor);
  if (pen_.width <= 1) return PlotPixel(dc_, x, y, pixel);
  int half = pen_.width / 2;
  for (int dy = 0; dy < pen_.width; ++dy)
    for (int dx = 0; dx < pen_.width; ++dx) PlotPixel(dc_, x - half + dx, y - half + dy, pixel);
}

void LineDrawer::Segment(POINT a, POINT b) {
  if (pen_.style == PS_NULL || !dc_.surface) return;
  // A line wholly beside the surface draws nothing; its dash phase still moves on.
  int m = pen_.width;
  if ((a.x < -m && b.x < -m) || (a.y < -m && b.y < -m) ||
      (a.x >= dc_.surface->width + m && b.x >= dc_.surface->width + m) ||
      (a.y >= dc_.surface->height + m && b.y >= dc_.surface->height + m)) {
    step_ += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    return;
  }
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  while (x != b.x || y != b.y) {
    Dot(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace win16::gdi

using namespace win16::gdi;

DWORD WINAPI MoveTo(HDC hdc, int x, int y) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  POINT old = std::exchange(dc->s.pos, POINT{x, y});
  return DWORD(MAKELONG(old.x, old.y));
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  if (const Pen* pen = GetPen(dc->s.pen))
    LineDrawer(*dc, *pen).Segment({dc->X(dc->s.pos.x), dc->Y(dc->s.pos.y)}, {dc->X(x), dc->Y(y)});
  dc->s.pos = {x, y};
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count) {
  Dc* dc = GetDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  const Pen* pen = GetPen(dc->s.pen);
  if (!pen) return TRUE;
  LineDrawer line(*dc, *pen);
  for (int i = 1; i < count; ++i)
    line.Segment({dc->X(points[i - 1].x), dc->Y(points[i - 1].y)},
                 {dc->X(points[i].x), dc->Y(points[i].y)});
  return TRUE;
}
