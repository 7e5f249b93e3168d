// win16icon FILE.res ICON SIZE OUT.png
//
// Finds the icon group ICON (a number or a name) in a compiled resource file, takes the image
// that Windows would show at 32x32 and writes it, SIZE pixels square, as an RGBA PNG: the
// icon's mask becomes transparency. Other sizes are resampled by area, so whole multiples keep
// every pixel sharp and smaller sizes average what they cover.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drivers/image.h"
#include "kernel/resfile.h"
#include "user/icons/icons.h"

namespace {

constexpr uint16_t kIcon = 3, kGroupIcon = 14;

const win16::res::Entry* Find(const std::vector<win16::res::Entry>& entries, uint16_t type,
                              const win16::res::Id& name) {
  for (const auto& e : entries)
    if (e.type.isOrdinal && e.type.ordinal == type && e.name == name) return &e;
  return nullptr;
}

// Each target pixel is the alpha-weighted average of the source area it covers. Coordinates
// are scaled by both sizes so that every overlap is a whole number.
std::vector<uint32_t> Resample(const win16::user::IconImage& icon, int size) {
  const int sw = icon.width, sh = icon.height;
  std::vector<uint32_t> out(size_t(size) * size);
  for (int dy = 0; dy < size; ++dy)
    for (int dx = 0; dx < size; ++dx) {
      uint64_t a = 0, r = 0, g = 0, b = 0;
      int y0 = dy * sh, y1 = y0 + sh, x0 = dx * sw, x1 = x0 + sw;
      for (int sy = y0 / size; sy * size < y1; ++sy)
        for (int sx = x0 / size; sx * size < x1; ++sx) {
          uint64_t wy = std::min(y1, (sy + 1) * size) - std::max(y0, sy * size);
          uint64_t wx = std::min(x1, (sx + 1) * size) - std::max(x0, sx * size);
          uint32_t p = icon.pixels[size_t(sy) * sw + sx];
          uint64_t weight = wx * wy * (p >> 24);
          a += weight;
          r += weight * (p >> 16 & 0xFF);
          g += weight * (p >> 8 & 0xFF);
          b += weight * (p & 0xFF);
        }
      uint64_t area = uint64_t(sw) * sh;
      uint32_t alpha = uint32_t((a + area / 2) / area);
      if (alpha == 0) continue;
      auto mean = [&](uint64_t sum) { return uint32_t((sum + a / 2) / a); };
      out[size_t(dy) * size + dx] = alpha << 24 | mean(r) << 16 | mean(g) << 8 | mean(b);
    }
  return out;
}

int Fail(const std::string& why) {
  fprintf(stderr, "win16icon: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: win16icon FILE.res ICON SIZE OUT.png");
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::vector<win16::res::Entry> entries;
  if (!in || !win16::res::Parse(image.data(), image.size(), &entries))
    return Fail(std::string("cannot read resources of ") + argv[1]);

  char* end;
  long number = std::strtol(argv[2], &end, 10);
  win16::res::Id name = *end == 0 && number > 0 && number < 0x10000
                            ? win16::res::Id{true, uint16_t(number), ""}
                            : win16::res::IdFromArgument(argv[2]);
  const win16::res::Entry* group = Find(entries, kGroupIcon, name);
  if (!group) return Fail(std::string("no icon ") + argv[2] + " in " + argv[1]);
  int imageId = win16::user::PickIconImage(group->data, group->size);
  const win16::res::Entry* dib =
      imageId ? Find(entries, kIcon, win16::res::Id{true, uint16_t(imageId), ""}) : nullptr;
  win16::user::IconImage icon;
  if (!dib || !win16::user::DecodeIconDib(dib->data, dib->size, &icon))
    return Fail(std::string("icon ") + argv[2] + " has no usable image");

  int size = std::atoi(argv[3]);
  if (size < 1 || size > 1024) return Fail(std::string("bad size ") + argv[3]);
  std::vector<uint32_t> pixels = Resample(icon, size);
  if (!win16::drv::Images().write_png_alpha(argv[4], pixels.data(), size, size))
    return Fail(std::string("cannot write ") + argv[4]);
  return 0;
}
