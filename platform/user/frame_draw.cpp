#include "user/frame_draw.h"

namespace win16::user::frame {

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Outline(HDC dc, const RECT& r, COLORREF color) {
  FillColor(dc, {r.left, r.top, r.right, r.top + 1}, color);
  FillColor(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillColor(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  FillColor(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

void Bevel(HDC dc, const RECT& r, bool pressed) {
  FillSys(dc, r, COLOR_BTNFACE);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (pressed) {
    FillColor(dc, {r.left, r.top, r.right, r.top + 1}, shadow);
    FillColor(dc, {r.left, r.top, r.left + 1, r.bottom}, shadow);
    return;
  }
  FillColor(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
  FillColor(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
  FillColor(dc, {r.left + 1, r.bottom - 2, r.right, r.bottom}, shadow);
  FillColor(dc, {r.right - 2, r.top + 1, r.right, r.bottom}, shadow);
}

void DrawArrow(HDC dc, const RECT& r, Arrow dir, int size, COLORREF color, int dx, int dy) {
  int cx = (r.left + r.right) / 2 + dx, cy = (r.top + r.bottom) / 2 + dy;
  bool vertical = dir == Arrow::Up || dir == Arrow::Down;
  // The tip sits half the triangle's depth from the centre, so the whole shape is centred.
  for (int i = 0; i < size; ++i) {
    int along = i - size / 2;  // distance from the centre along the arrow's axis
    int half = (dir == Arrow::Up || dir == Arrow::Left) ? i : size - 1 - i;
    if (vertical)
      FillColor(dc, {cx - half, cy + along, cx + half + 1, cy + along + 1}, color);
    else
      FillColor(dc, {cx + along, cy - half, cx + along + 1, cy + half + 1}, color);
  }
}

}  // namespace win16::user::frame
