// Rectangle arithmetic. Right and bottom edges are exclusive; a rectangle is empty when it
// has no width or no height.
#include <algorithm>

#include "win16/user.h"

void WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect) *rect = {left, top, right, bottom};
}

void WINAPI SetRectEmpty(RECT* rect) {
  if (rect) *rect = {0, 0, 0, 0};
}

void WINAPI CopyRect(RECT* dest, const RECT* src) {
  if (dest && src) *dest = *src;
}

void WINAPI InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
}

void WINAPI OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return;
  rect->left += dx;
  rect->top += dy;
  rect->right += dx;
  rect->bottom += dy;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) r = {0, 0, 0, 0};
  *dest = r;
  return !IsRectEmpty(&r);
}

BOOL WINAPI UnionRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // An empty rectangle adds nothing to the union.
  if (IsRectEmpty(a))
    *dest = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
  else if (IsRectEmpty(b))
    *dest = *a;
  else
    *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
             std::max(a->bottom, b->bottom)};
  return !IsRectEmpty(dest);
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
