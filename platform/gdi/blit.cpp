// Bitmaps and block transfers: PatBlt, BitBlt and StretchBlt with ternary raster operations,
// colour conversion between monochrome and colour bitmaps, and drawing ARGB images.
#include <algorithm>
#include <cstring>

#include "gdi/raster.h"
#include "gdi/region.h"

namespace win16::gdi {

namespace {

bool UsesSource(DWORD rop) {
  unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 2) ^ t) & 0x33;
}

bool UsesPattern(DWORD rop) {
  unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 4) ^ t) & 0x0F;
}

// Converts a source pixel for the destination, as Windows does between monochrome and
// colour: white and black take the destination's background and text colours; a colour
// becomes white where it equals the source's background colour.
uint32_t Convert(const Dc& src, const Dc& dest, uint32_t s) {
  bool srcMono = src.mono(), destMono = dest.mono();
  if (srcMono && !destMono) return ToPixel(s ? dest.s.bkColor : dest.s.textColor);
  if (!srcMono && destMono) return s == ToPixel(src.s.bkColor) ? 0xFFFFFF : 0;
  return s;
}

// Transfers src's logical rectangle (sx, sy, sw, sh) onto dest's (x, y, w, h), stretching
// by nearest pixel; a negative extent on one side only mirrors.
bool Transfer(HDC destH, int x, int y, int w, int h, HDC srcH, int sx, int sy, int sw, int sh,
              DWORD rop) {
  Dc* dest = GetDc(destH);
  if (!dest || !dest->surface) return false;
  bool needSrc = UsesSource(rop);
  Dc* src = needSrc ? GetDc(srcH) : nullptr;
  if (needSrc && (!src || !src->surface)) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
  bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  if (sw < 0) sx += sw, sw = -sw;
  if (sh < 0) sy += sh, sh = -sh;
  const Brush* brush = GetBrush(dest->s.brush);
  // The null brush has no pattern: an operation that reads one leaves the destination.
  if (UsesPattern(rop) && (!brush || brush->type == Brush::Null)) return true;
  // A source that is also the destination is read from a copy, so overlaps scroll right.
  std::vector<uint32_t> copy;
  const uint32_t* srcPixels = nullptr;
  int srcW = 0, srcHeight = 0;
  if (src) {
    srcW = src->surface->width;
    srcHeight = src->surface->height;
    srcPixels = src->surface->pixels.data();
    if (src->surface == dest->surface) {
      copy = src->surface->pixels;
      srcPixels = copy.data();
    }
  }
  // Fast paths for the common cases: a solid fill, and an unscaled copy between alike bitmaps.
  unsigned table = (rop >> 16) & 0xFF;
  bool fill =
      table == 0x00 || table == 0xFF || (table == 0xF0 && brush && brush->type == Brush::Solid);
  uint32_t fillPixel = StoreValue(*dest, table == 0xF0 && brush ? ToPixel(brush->color)
                                         : table == 0xFF        ? 0xFFFFFF
                                                                : 0);
  bool plainCopy = src && table == 0xCC && sw == w && sh == h && !mirrorX && !mirrorY &&
                   src->mono() == dest->mono();
  int dx0 = dest->X(x), dy0 = dest->Y(y);
  for (int row = 0; row < h; ++row) {
    int dy = dy0 + row;
    int sRow = (mirrorY ? h - 1 - row : row) * sh / h;
    int syS = src ? src->Y(sy + sRow) : 0;
    if (src && (syS < 0 || syS >= srcHeight)) continue;
    ForVisible(*dest, dy, dx0, dx0 + w, [&](int a, int b) {
      uint32_t* line = dest->surface->pixels.data() + size_t(dy) * dest->surface->width;
      if (fill) return std::fill(line + a, line + b, fillPixel);
      if (plainCopy) {
        int from = src->X(sx + (a - dx0));
        if (from >= 0 && from + (b - a) <= srcW) {
          std::copy_n(srcPixels + size_t(syS) * srcW + from, b - a, line + a);
          return;
        }
      }
      for (int dx = a; dx < b; ++dx) {
        int col = dx - dx0;
        uint32_t s = 0, p = 0;
        if (src) {
          int sxS = src->X(sx + (mirrorX ? w - 1 - col : col) * sw / w);
          if (sxS < 0 || sxS >= srcW) continue;
          s = Convert(*src, *dest, srcPixels[size_t(syS) * srcW + sxS]);
        }
        if (UsesPattern(rop) && !BrushPixel(*dest, *brush, dx, dy, &p)) continue;
        line[dx] = StoreValue(*dest, Rop3(rop, p, s, line[dx]));
      }
    });
  }
  return true;
}

}  // namespace

bool DrawImage(HDC hdc, int x, int y, const uint32_t* argb, int width, int height) {
  Dc* dc = GetDc(hdc);
  if (!dc || !argb || width < 0 || height < 0) return false;
  int sx = dc->X(x), sy = dc->Y(y);
  for (int row = 0; row < height; ++row) {
    ForVisible(*dc, sy + row, sx, sx + width, [&](int a, int b) {
      uint32_t* line = dc->surface->pixels.data() + size_t(sy + row) * dc->surface->width;
      for (int px = a; px < b; ++px) {
        uint32_t s = argb[size_t(row) * width + (px - sx)];
        unsigned alpha = s >> 24;
        if (alpha == 0) continue;
        uint32_t d = line[px], out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          unsigned sc = s >> shift & 0xFF, dcomp = d >> shift & 0xFF;
          out |= ((sc * alpha + dcomp * (255 - alpha) + 127) / 255) << shift;
        }
        line[px] = StoreValue(*dc, out);
      }
    });
  }
  return true;
}

}  // namespace win16::gdi

using namespace win16::gdi;

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(rop)) return FALSE;
  return Transfer(hdc, x, y, width, height, 0, 0, 0, width, height, rop);
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy,
                   DWORD rop) {
  return Transfer(dest, x, y, width, height, src, sx, sy, width, height, rop);
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy,
                       int sw, int sh, DWORD rop) {
  return Transfer(dest, x, y, width, height, src, sx, sy, sw, sh, rop);
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const void* bits) {
  if (width < 0 || height < 0) return 0;
  int depth = int(planes) * int(bitsPerPixel);
  bool mono = depth == 1 || width == 0 || height == 0;
  if (!mono && depth != 24 && depth != 32 && bits) return 0;  // no palette to read them with
  auto bm = std::make_unique<Bitmap>(std::max(width, 1), std::max(height, 1), mono);
  if (bits && width > 0 && height > 0) {
    auto* in = static_cast<const uint8_t*>(bits);
    int bytesPerPixel = depth / 8;
    // Device bitmaps' rows are padded to a whole number of 16-bit words.
    size_t stride =
        mono ? size_t((width + 15) / 16 * 2) : size_t((width * bytesPerPixel + 1) / 2 * 2);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = in + y * stride;
      uint32_t* out = bm->surface.pixels.data() + size_t(y) * width;
      for (int x = 0; x < width; ++x) {
        if (mono) {
          out[x] = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 0xFFFFFF : 0;
        } else {
          const uint8_t* p = row + x * bytesPerPixel;  // blue, green, red
          out[x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
      }
    }
  }
  return Objects().Add(std::move(bm));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height) {
  Dc* dc = GetDc(hdc);
  if (!dc || width < 0 || height < 0) return 0;
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  return Objects().Add(std::make_unique<Bitmap>(width, height, dc->mono()));
}
