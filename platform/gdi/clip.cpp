// Clipping calls. The clip is kept in surface coordinates; these take and give logical ones.
#include "gdi/objects.h"
#include "gdi/region.h"

namespace win16::gdi {
namespace {

int RegionType(const RectList& clip) {
  if (clip.empty()) return NULLREGION;
  return clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT ToSurface(const Dc& dc, int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {dc.X(l), dc.Y(t), dc.X(r), dc.Y(b)};
}

}  // namespace
}  // namespace win16::gdi

using namespace win16::gdi;

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = GetDc(hdc);
  if (!dc) return ERROR_REGION;
  IntersectList(dc->s.clip, ToSurface(*dc, left, top, right, bottom));
  return RegionType(dc->s.clip);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = GetDc(hdc);
  if (!dc) return ERROR_REGION;
  SubtractList(dc->s.clip, ToSurface(*dc, left, top, right, bottom));
  return RegionType(dc->s.clip);
}

int WINAPI GetClipBox(HDC hdc, RECT* rect) {
  Dc* dc = GetDc(hdc);
  if (!dc || !rect) return ERROR_REGION;
  RECT b = Bounds(dc->s.clip);
  int dx = dc->origin.x + dc->s.viewport.x, dy = dc->origin.y + dc->s.viewport.y;
  *rect = dc->s.clip.empty() ? RECT{0, 0, 0, 0}
                             : RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
  return RegionType(dc->s.clip);
}
