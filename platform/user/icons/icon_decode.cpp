// Icon resources as the resource compiler stores them: an icon directory naming the images,
// and each image a DIB whose height counts the XOR bitmap and the AND mask together.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "user/icons/icons.h"

namespace win16::user {
namespace {

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Dword(const uint8_t* p) { return uint32_t(Word(p)) | uint32_t(Word(p + 2)) << 16; }

// How well an image fits: 32x32 first, then the Windows 3.1 depths 4 and 1, then the rest.
int Score(int width, int height, int bits) {
  int score = (width == 32 && height == 32) ? 1000 : 500 - std::abs(width - 32);
  if (bits == 4)
    score += 30;
  else if (bits == 1)
    score += 20;
  else if (bits == 8)
    score += 10;
  return score;
}

}  // namespace

int PickIconImage(const uint8_t* group, size_t size) {
  if (size < 6 || Word(group + 2) != 1) return 0;
  int count = Word(group + 4), best = 0, bestScore = -1;
  for (int i = 0; i < count; ++i) {
    size_t at = 6 + size_t(i) * 14;
    if (at + 14 > size) break;
    const uint8_t* e = group + at;
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    int bits = Word(e + 6);
    if (bits == 0 && e[2]) bits = e[2] <= 2 ? 1 : e[2] <= 16 ? 4 : 8;
    int score = Score(w, h, bits);
    if (score > bestScore) bestScore = score, best = Word(e + 12);
  }
  return best;
}

bool DecodeIconDib(const uint8_t* d, size_t size, IconImage* out) {
  if (size < 40) return false;
  uint32_t headerSize = Dword(d);
  int width = int32_t(Dword(d + 4)), height = int32_t(Dword(d + 8)) / 2;
  int bits = Word(d + 14);
  uint32_t compression = Dword(d + 16), used = Dword(d + 32);
  if (headerSize < 40 || headerSize > size || compression != 0) return false;
  if (width <= 0 || width > 256 || height <= 0 || height > 256) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  size_t colors = bits <= 8 ? (used ? used : 1u << bits) : 0;
  if (colors > 256) return false;
  size_t palette = headerSize, xorAt = palette + colors * 4;
  size_t xorStride = ((size_t(width) * bits + 31) / 32) * 4;
  size_t andStride = ((size_t(width) + 31) / 32) * 4;
  size_t andAt = xorAt + xorStride * height;
  if (andAt + andStride * height > size) return false;

  out->width = width;
  out->height = height;
  out->pixels.assign(size_t(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = d + xorAt + xorStride * (height - 1 - y);
    const uint8_t* mask = d + andAt + andStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t rgb;
      if (bits <= 8) {
        int per = 8 / bits, shift = 8 - bits * (x % per + 1);
        int index = (row[x / per] >> shift) & ((1 << bits) - 1);
        const uint8_t* q = d + palette + 4 * std::min<size_t>(index, colors - 1);
        rgb = uint32_t(q[2]) << 16 | q[1] << 8 | q[0];
      } else {
        const uint8_t* p = row + x * (bits / 8);
        rgb = uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
      }
      bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      // 32-bit images carry their own alpha; the mask still wins where it is set.
      uint32_t alpha = bits == 32 ? row[x * 4 + 3] : 0xFF;
      if (bits == 32 && alpha == 0 && !transparent) alpha = 0xFF;
      out->pixels[size_t(y) * width + x] = transparent ? 0 : (alpha << 24 | rgb);
    }
  }
  return true;
}

}  // namespace win16::user
