// Clip regions as lists of disjoint rectangles: enough for the intersect and exclude
// operations of a DC, without a general region engine.
#pragma once
#include <vector>

#include "win16/wintypes.h"

namespace win16::gdi {

using RectList = std::vector<RECT>;

inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT Intersect(const RECT& a, const RECT& b);
void IntersectList(RectList& list, const RECT& r);
void SubtractList(RectList& list, const RECT& r);
RECT Bounds(const RectList& list);

}  // namespace win16::gdi
