// The image driver contract: PNG files of 0x00RRGGBB (or, with alpha, 0xAARRGGBB) pixels. The
// shape every driver follows is in drivers/driver.h.
#pragma once
#include <cstdint>
#include <vector>

namespace win16::drv {

// Operations a driver leaves out fail (GDI fills them in; see Completed).
struct ImageDriver {
  const char* name = nullptr;
  bool (*bootstrap)() = nullptr;
  // Writes an opaque RGB PNG; `stride` is in pixels. False when the file cannot be written.
  bool (*write_png)(const char* path, const uint32_t* pixels, int width, int height,
                    int stride) = nullptr;
  // Writes an RGBA PNG of 0xAARRGGBB pixels (icons with their transparency).
  bool (*write_png_alpha)(const char* path, const uint32_t* pixels, int width,
                          int height) = nullptr;
  // Reads a PNG of any colour type into 0x00RRGGBB pixels (alpha dropped), or with `alpha`
  // into 0xAARRGGBB pixels. False on error.
  bool (*read_png)(const char* path, int* width, int* height, std::vector<uint32_t>* pixels,
                   bool alpha) = nullptr;
};

// GDI's choice. Every operation is there.
const ImageDriver& Images();
// `driver` with each operation it left out failing.
ImageDriver Completed(const ImageDriver& driver);

// libpng.
extern const ImageDriver kPngImages;

}  // namespace win16::drv
