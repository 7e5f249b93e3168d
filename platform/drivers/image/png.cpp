// PNG reading and writing through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "drivers/image.h"

namespace win16::drv {

bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int stride) {
  if (!path || !pixels || width <= 0 || height <= 0 || stride < width) return false;
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + size_t(y) * stride;
    uint8_t* out = rgb.data() + size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out[x * 3] = uint8_t(row[x] >> 16);
      out[x * 3 + 1] = uint8_t(row[x] >> 8);
      out[x * 3 + 2] = uint8_t(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels) {
  if (!path || !width || !height || !pixels) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = int(image.width);
  *height = int(image.height);
  pixels->resize(size_t(image.width) * image.height);
  for (size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
  return true;
}

}  // namespace win16::drv
