// A white in-memory surface with a DC on it, and pixel queries for assertions.
#pragma once
#include <ostream>
#include <string>

#include "gdi/surface.h"
#include "windows.h"

struct Canvas {
  explicit Canvas(int w = 64, int h = 48, POINT origin = {0, 0});
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const;  // surface coordinates
  // The bounding box of pixels that are not `background` (empty when none).
  RECT Ink(COLORREF background = RGB(255, 255, 255)) const;
  int Count(COLORREF color) const;
  // A row of the surface as characters: '#' for `ink`, '.' for anything else.
  std::string Row(int y, COLORREF ink = RGB(0, 0, 0)) const;

  win16::gdi::Surface surface;
  HDC dc = 0;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
