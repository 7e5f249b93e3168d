// The program icon: a ringing bell, as an .ico file with a 16-colour and a 2-colour 32x32 image.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "wavfile.h"

namespace gendata {

constexpr int kIconSize = 32;
constexpr int kClear = -1;

// The standard 16-colour palette, in the order the 4-bit images use it.
// Four colours a row, as the palette is usually shown.
// clang-format off
constexpr std::array<std::array<uint8_t, 3>, 16> kVga = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};
// clang-format on
enum Vga { kBlack = 0, kOlive = 3, kNavy = 4, kGrey = 7, kSilver = 8, kYellow = 11, kWhite = 15 };

using Canvas = std::array<std::array<int, kIconSize>, kIconSize>;  // [y][x], kClear = transparent

inline double BellHalfWidth(int y) {
  if (y < 5 || y > 24) return -1;
  if (y >= 23) return 13;
  double t = (y - 5) / 18.0;
  double top = y == 5 ? 2.5 : (y == 6 ? 3.8 : 4.3);
  return top + 4.5 * t + 3.5 * t * t * t;
}

inline bool InBell(int x, int y) {
  if (x < 0 || y < 0 || x >= kIconSize || y >= kIconSize) return false;
  return std::fabs(x + 0.5 - 16) <= BellHalfWidth(y);
}

inline Canvas DrawBell() {
  Canvas c;
  for (auto& row : c) row.fill(kClear);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Sound arcs either side of the bell.
      double r = std::hypot(px - 16, py - 15);
      double slope = std::fabs(py - 15) / std::max(0.1, std::fabs(px - 16));
      if (slope < 0.55 && (std::fabs(r - 14.2) < 0.55 || std::fabs(r - 16.6) < 0.55))
        c[y][x] = kNavy;
      // The ring on top.
      double k = std::hypot(px - 16, py - 3.6);
      if (k < 2.6) c[y][x] = k < 1.2 ? kClear : kBlack;
      // The clapper.
      double d = std::hypot(px - 16, py - 26.4);
      if (d < 2.6) c[y][x] = d < 1.6 ? kGrey : kBlack;
      if (!InBell(x, y)) continue;
      bool edge = !InBell(x - 1, y) || !InBell(x + 1, y) || !InBell(x, y - 1) || !InBell(x, y + 1);
      double u = (px - 16) / BellHalfWidth(y);
      if (edge)
        c[y][x] = kBlack;
      else if (y >= 23)
        c[y][x] = u < -0.5 ? kYellow : kOlive;
      else if (u > -0.72 && u < -0.42 && y > 6 && y < 21)
        c[y][x] = kWhite;
      else if (u > 0.45)
        c[y][x] = kOlive;
      else
        c[y][x] = kYellow;
    }
  return c;
}

// One image of an .ico file: header, palette, colour bits, then the transparency mask.
inline std::vector<uint8_t> IconImage(const Canvas& c, int bits) {
  int colours = 1 << bits;
  int rowBytes = kIconSize * bits / 8;
  std::vector<uint8_t> b;
  Put32(b, 40);
  Put32(b, kIconSize);
  Put32(b, kIconSize * 2);
  Put16(b, 1);
  Put16(b, uint16_t(bits));
  Put32(b, 0);
  Put32(b, uint32_t(kIconSize * (rowBytes + 4)));
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  for (int i = 0; i < colours; ++i) {
    auto rgb = bits == 1 ? (i ? kVga[kWhite] : kVga[kBlack]) : kVga[size_t(i)];
    b.insert(b.end(), {rgb[2], rgb[1], rgb[0], 0});
  }
  for (int y = kIconSize - 1; y >= 0; --y) {  // bottom-up rows
    std::vector<uint8_t> row(size_t(rowBytes), 0);
    for (int x = 0; x < kIconSize; ++x) {
      int v = c[size_t(y)][size_t(x)];
      if (v == kClear) continue;
      if (bits == 4)
        row[size_t(x / 2)] |= uint8_t(x % 2 ? v : v << 4);
      else if (v != kBlack && v != kNavy && v != kGrey)
        row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  for (int y = kIconSize - 1; y >= 0; --y) {
    uint8_t mask[4] = {};
    for (int x = 0; x < kIconSize; ++x)
      if (c[size_t(y)][size_t(x)] == kClear) mask[x / 8] |= uint8_t(0x80 >> (x % 8));
    b.insert(b.end(), mask, mask + 4);
  }
  return b;
}

inline std::vector<uint8_t> BellIcon() {
  Canvas c = DrawBell();
  std::vector<uint8_t> img4 = IconImage(c, 4), img1 = IconImage(c, 1);
  std::vector<uint8_t> b;
  Put16(b, 0);
  Put16(b, 1);  // icon
  Put16(b, 2);
  uint32_t offset = 6 + 2 * 16;
  for (auto [img, bits] : {std::pair{&img4, 4}, std::pair{&img1, 1}}) {
    b.insert(b.end(), {uint8_t(kIconSize), uint8_t(kIconSize), uint8_t(bits == 4 ? 16 : 2), 0});
    Put16(b, 1);
    Put16(b, uint16_t(bits));
    Put32(b, uint32_t(img->size()));
    Put32(b, offset);
    offset += uint32_t(img->size());
  }
  b.insert(b.end(), img4.begin(), img4.end());
  b.insert(b.end(), img1.begin(), img1.end());
  return b;
}

}  // namespace gendata
