// Saving framebuffers, for screenshots and tests.
#include "gdi/surface.h"
#include "drivers/image.h"

namespace win16::gdi {

bool SavePng(const Surface& surface, const char* path) {
  if (surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() < size_t(surface.width) * surface.height)
    return false;
  return drv::Images().write_png(path, surface.pixels.data(), surface.width, surface.height,
                                 surface.width);
}

}  // namespace win16::gdi
