// What USER needs of GDI beyond the public API: the framebuffer of a top-level window and
// device contexts that draw into it.
#pragma once
#include <cstdint>
#include <vector>

#include "win16/wintypes.h"

namespace win16::gdi {

// A framebuffer: 32-bit pixels 0x00RRGGBB, row after row, stride == width.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  void Resize(int w, int h);  // contents are undefined afterwards
};

// A device context drawing into `surface`: logical (0,0) sits at `origin` in surface
// coordinates, and nothing is drawn outside `clip` (surface coordinates). `owner` is the
// window the DC belongs to (0 for none); GDI does not interpret it.
HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip, HWND owner);
// Frees a DC made by CreateSurfaceDC, with the objects selected into it deselected.
void DeleteSurfaceDC(HDC hdc);
// The window a surface DC was made for (0 for other DCs, or an unknown handle).
HWND SurfaceDCOwner(HDC hdc);
// Narrows the clip of a surface DC further (surface coordinates), e.g. to an update region.
void IntersectSurfaceClip(HDC hdc, RECT clip);

// A solid brush at a fixed shared handle (the same in every process), made on first use;
// `index` 0..63 names it. DeleteObject never frees it. USER's system-colour brushes use this.
HBRUSH SharedSolidBrush(int index, COLORREF color);

// Draws 0xAARRGGBB pixels at logical (x, y): alpha 0 leaves the destination, 255 covers it,
// anything between blends. For icons.
bool DrawImage(HDC hdc, int x, int y, const uint32_t* argb, int width, int height);

// Writes the surface as a PNG file. False when the file cannot be written.
bool SavePng(const Surface& surface, const char* path);

}  // namespace win16::gdi
