// The shared system icons, painted in the flat 16-colour style of Windows 3.1: the stop sign,
// the question and exclamation marks, the information "i" and the application window.
#include <cmath>

#include "user/icons/icons.h"

namespace win16::user {
namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000,
                   kYellow = 0xFFFFFF00, kBlue = 0xFF0000FF, kNavy = 0xFF000080, kGray = 0xFF808080,
                   kLight = 0xFFC0C0C0;

class Canvas {
 public:
  Canvas() { image_.pixels.assign(32 * 32, 0); }
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) image_.pixels[y * 32 + x] = c;
  }
  void Rect(int l, int t, int r, int b, uint32_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) Set(x, y, c);
  }
  // A disc of radius r centred between pixels (cx, cy), pixel centres tested.
  void Disc(double cx, double cy, double r, uint32_t c) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Set(x, y, c);
  }
  // The pixels of a ring between radii r0 and r1 whose angle (0 = right, clockwise, degrees)
  // lies in [a0, a1].
  void Arc(double cx, double cy, double r0, double r1, double a0, double a1, uint32_t c) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
        double a = std::atan2(dy, dx) * 180 / M_PI;
        if (a < 0) a += 360;
        if (d >= r0 && d <= r1 && a >= a0 && a <= a1) Set(x, y, c);
      }
  }
  // A regular octagon of "radius" r (distance from centre to each edge).
  void Octagon(double cx, double cy, double r, uint32_t c) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        double dx = std::fabs(x + 0.5 - cx), dy = std::fabs(y + 0.5 - cy);
        if (dx <= r && dy <= r && dx + dy <= r * 1.414) Set(x, y, c);
      }
  }
  IconImage Take() { return std::move(image_); }

 private:
  IconImage image_;
};

IconImage Hand() {
  Canvas c;
  c.Octagon(16, 16, 15.5, kBlack);
  c.Octagon(16, 16, 14.5, kWhite);
  c.Octagon(16, 16, 13, kRed);
  c.Rect(7, 13, 25, 19, kWhite);  // the bar across the sign
  return c.Take();
}

IconImage Question() {
  Canvas c;
  c.Disc(16, 16, 15.5, kBlack);
  c.Disc(16, 16, 14.5, kWhite);
  c.Arc(16, 11.5, 3, 7, 180, 360, kBlue);  // the hook's top
  c.Arc(16, 11.5, 3, 7, 0, 75, kBlue);
  c.Rect(14, 17, 19, 21, kBlue);  // the stem
  c.Rect(14, 23, 19, 27, kBlue);  // the dot
  return c.Take();
}

IconImage Exclamation() {
  Canvas c;
  c.Disc(16, 16, 15.5, kBlack);
  c.Disc(16, 16, 14.5, kYellow);
  c.Rect(14, 5, 19, 20, kBlack);
  c.Rect(14, 23, 19, 27, kBlack);
  return c.Take();
}

IconImage Asterisk() {
  Canvas c;
  c.Disc(16, 16, 15.5, kNavy);
  c.Disc(16, 16, 14.5, kWhite);
  c.Rect(14, 5, 19, 9, kBlue);    // the dot of the "i"
  c.Rect(12, 12, 19, 15, kBlue);  // its serif
  c.Rect(14, 12, 19, 25, kBlue);  // its stem
  c.Rect(12, 24, 21, 27, kBlue);  // its foot
  return c.Take();
}

IconImage Application() {
  Canvas c;
  c.Rect(2, 4, 30, 28, kBlack);
  c.Rect(3, 5, 29, 27, kWhite);
  c.Rect(3, 5, 29, 10, kNavy);  // caption bar
  c.Rect(4, 6, 8, 9, kLight);   // system-menu box
  c.Rect(3, 10, 29, 11, kBlack);
  c.Rect(5, 13, 27, 14, kGray);  // two lines of "content"
  c.Rect(5, 16, 20, 17, kGray);
  return c.Take();
}

}  // namespace

IconImage PaintSystemIcon(int id) {
  switch (id) {
    case 32512: return Application();
    case 32513: return Hand();
    case 32514: return Question();
    case 32515: return Exclamation();
    case 32516: return Asterisk();
  }
  return {};
}

}  // namespace win16::user
