// Rectangle painting on top of GDI: fills, frames, inversion and the focus rectangle.
#include "user/syscolors.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace {

// Class backgrounds and FillRect may name a system colour as COLOR_x + 1.
HBRUSH ResolveBrush(HBRUSH brush) {
  if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1) return win16::user::SysColorBrush(brush - 1);
  return brush;
}

bool PaintWithBrush(HDC hdc, HBRUSH brush, const RECT* parts, int count) {
  HGDIOBJ old = SelectObject(hdc, ResolveBrush(brush));
  if (!old) return false;
  for (int i = 0; i < count; ++i)
    PatBlt(hdc, parts[i].left, parts[i].top, parts[i].right - parts[i].left,
           parts[i].bottom - parts[i].top, PATCOPY);
  SelectObject(hdc, old);
  return true;
}

}  // namespace

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  if (IsRectEmpty(rect)) return 1;
  return PaintWithBrush(hdc, brush, rect, 1);
}

int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  if (IsRectEmpty(rect)) return 1;
  const RECT& r = *rect;
  RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                   {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                   {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  return PaintWithBrush(hdc, brush, edges, 4);
}

void WINAPI InvertRect(HDC hdc, const RECT* rect) {
  if (rect)
    PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
           DSTINVERT);
}

// Every other pixel of the border inverted, so a second call takes it away again.
void WINAPI DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect || IsRectEmpty(rect)) return;
  auto invert = [hdc](int x, int y) {
    if ((x + y) & 1) return;
    COLORREF c = GetPixel(hdc, x, y);
    if (c != COLORREF(-1)) SetPixel(hdc, x, y, ~c & 0xFFFFFF);
  };
  const RECT& r = *rect;
  for (int x = r.left; x < r.right; ++x) {
    invert(x, r.top);
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
}
