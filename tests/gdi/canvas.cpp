#include "canvas.h"

#include <algorithm>

#include "gdi/objects.h"

Canvas::Canvas(int w, int h, POINT origin) {
  surface.Resize(w, h);
  std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFFFFFF);
  dc = win16::gdi::CreateSurfaceDC(&surface, origin, {0, 0, w, h}, 0);
}

Canvas::~Canvas() { win16::gdi::DeleteSurfaceDC(dc); }

COLORREF Canvas::At(int x, int y) const {
  return win16::gdi::ToColor(surface.pixels[size_t(y) * surface.width + x]);
}

RECT Canvas::Ink(COLORREF background) const {
  RECT r{surface.width, surface.height, 0, 0};
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x)
      if (At(x, y) != background) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r.right == 0 ? RECT{0, 0, 0, 0} : r;
}

int Canvas::Count(COLORREF color) const {
  int n = 0;
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) n += At(x, y) == color;
  return n;
}

std::string Canvas::Row(int y, COLORREF ink) const {
  std::string s;
  for (int x = 0; x < surface.width; ++x) s += At(x, y) == ink ? '#' : '.';
  return s;
}
