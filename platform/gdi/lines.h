// Lines with the DC's pen: Windows' rule that a line leaves out its last pixel, styled pens
// whose pattern runs on across the segments of one figure, and wide pens.
#pragma once
#include "gdi/objects.h"

namespace win16::gdi {

class LineDrawer {
 public:
  LineDrawer(Dc& dc, const Pen& pen) : dc_(dc), pen_(pen) {}
  // From a to b in surface coordinates, b itself excluded.
  void Segment(POINT a, POINT b);

 private:
  void Dot(int x, int y);
  Dc& dc_;
  const Pen& pen_;
  int step_ = 0;  // position in the dash pattern
};

}  // namespace win16::gdi
