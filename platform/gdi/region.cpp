#include "gdi/region.h"

#include <algorithm>

namespace win16::gdi {

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{0, 0, 0, 0} : r;
}

void IntersectList(RectList& list, const RECT& r) {
  RectList out;
  for (const RECT& a : list)
    if (RECT i = Intersect(a, r); !Empty(i)) out.push_back(i);
  list.swap(out);
}

void SubtractList(RectList& list, const RECT& r) {
  RectList out;
  for (const RECT& a : list) {
    RECT i = Intersect(a, r);
    if (Empty(i)) {
      out.push_back(a);
      continue;
    }
    // Up to four pieces: the bands above and below, then left and right of the hole.
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
  }
  list.swap(out);
}

RECT Bounds(const RectList& list) {
  if (list.empty()) return {0, 0, 0, 0};
  RECT b = list.front();
  for (const RECT& r : list) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

}  // namespace win16::gdi
