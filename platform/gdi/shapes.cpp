// Filled shapes (brush inside, pen outline) and single pixels.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gdi/lines.h"
#include "gdi/raster.h"

namespace win16::gdi {

namespace {

const Brush kNoBrush(Brush::Null, 0, 0);
const Pen kNoPen(PS_NULL, 1, 0);

struct Tools {
  const Pen& pen;
  const Brush& brush;
};

Tools ToolsOf(const Dc& dc) {
  const Pen* pen = GetPen(dc.s.pen);
  const Brush* brush = GetBrush(dc.s.brush);
  return {pen ? *pen : kNoPen, brush ? *brush : kNoBrush};
}

RECT SurfaceRect(const Dc& dc, int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {dc.X(l), dc.Y(t), dc.X(r), dc.Y(b)};
}

void Outline(Dc& dc, const Pen& pen, const std::vector<POINT>& points) {
  LineDrawer line(dc, pen);
  for (size_t i = 0; i < points.size(); ++i)
    line.Segment(points[i], points[(i + 1) % points.size()]);
}

// The pixel columns [x0, x1) of row y inside the ellipse with centre (cx, cy) and radii
// (a, b), judged at pixel centres; false when the row misses it.
bool EllipseRow(double cx, double cy, double a, double b, int y, int* x0, int* x1) {
  if (a <= 0 || b <= 0) return false;
  double dy = (y + 0.5 - cy) / b;
  if (dy * dy > 1) return false;
  double half = a * std::sqrt(1 - dy * dy);
  *x0 = int(std::ceil(cx - half - 0.5));
  *x1 = int(std::floor(cx + half - 0.5)) + 1;
  return *x0 < *x1;
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  auto [pen, brush] = ToolsOf(*dc);
  RECT r = SurfaceRect(*dc, left, top, right, bottom);
  if (pen.style == PS_INSIDEFRAME && pen.width > 1) {
    int half = pen.width / 2;
    r = {r.left + half, r.top + half, r.right - half, r.bottom - half};
  }
  // Without a pen the filled area is one pixel smaller than the box on the right and bottom.
  int inset = pen.style == PS_NULL ? 0 : 1;
  FillBrushRect(*dc, {r.left + inset, r.top + inset, r.right - 1, r.bottom - 1}, brush, dc->s.rop2);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
  Outline(
      *dc, pen,
      {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
  return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  auto [pen, brush] = ToolsOf(*dc);
  RECT r = SurfaceRect(*dc, left, top, right, bottom);
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
  // FIXME: styled pens outline ellipses solid.
  int w = pen.style == PS_NULL ? 0 : pen.width;
  Brush penBrush(Brush::Solid, 0, pen.color);
  int rows = dc->surface ? dc->surface->height : 0;
  for (int y = std::max(int(r.top), 0); y < std::min(int(r.bottom), rows); ++y) {
    int o0, o1, i0, i1;
    if (!EllipseRow(cx, cy, a, b, y, &o0, &o1)) continue;
    if (!EllipseRow(cx, cy, a - w, b - w, y, &i0, &i1)) {
      i0 = i1 = (o0 + o1) / 2;
      if (w == 0) continue;
    }
    FillSpan(*dc, y, i0, i1, brush, dc->s.rop2);
    if (w == 0) continue;
    FillSpan(*dc, y, o0, i0, penBrush, dc->s.rop2);
    FillSpan(*dc, y, std::max(i1, i0), o1, penBrush, dc->s.rop2);
  }
  return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count) {
  Dc* dc = GetDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  auto [pen, brush] = ToolsOf(*dc);
  std::vector<POINT> pts(static_cast<size_t>(count));
  int top = INT32_MAX, bottom = INT32_MIN;
  for (int i = 0; i < count; ++i) {
    pts[size_t(i)] = {dc->X(points[i].x), dc->Y(points[i].y)};
    top = std::min(top, pts[size_t(i)].y);
    bottom = std::max(bottom, pts[size_t(i)].y);
  }
  // Even-odd fill at pixel centres.
  std::vector<double> xs;
  int rows = dc->surface ? dc->surface->height : 0;
  for (int y = std::max(top, 0); y < std::min(bottom, rows); ++y) {
    double yc = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      POINT p = pts[i], q = pts[(i + 1) % pts.size()];
      if ((p.y <= yc) == (q.y <= yc)) continue;
      xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / double(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      FillSpan(*dc, y, int(std::ceil(xs[i] - 0.5)), int(std::ceil(xs[i + 1] - 0.5)), brush,
               dc->s.rop2);
  }
  Outline(*dc, pen, pts);
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return COLORREF(-1);
  int sx = dc->X(x), sy = dc->Y(y);
  uint32_t stored = StoreValue(*dc, ToPixel(color));
  bool drawn = false;
  ForVisible(*dc, sy, sx, sx + 1, [&](int, int) {
    dc->surface->pixels[size_t(sy) * dc->surface->width + sx] = stored;
    drawn = true;
  });
  return drawn ? ToColor(stored) : COLORREF(-1);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  Dc* dc = GetDc(hdc);
  if (!dc) return COLORREF(-1);
  int sx = dc->X(x), sy = dc->Y(y);
  COLORREF c = COLORREF(-1);
  ForVisible(*dc, sy, sx, sx + 1, [&](int, int) {
    c = ToColor(dc->surface->pixels[size_t(sy) * dc->surface->width + sx]);
  });
  return c;
}
