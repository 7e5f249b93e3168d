// PNG reading and writing through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "drivers/image.h"

namespace win16::drv {

namespace {

bool Write(const char* path, const uint32_t* pixels, int width, int height, int stride,
           bool alpha) {
  if (!path || !pixels || width <= 0 || height <= 0 || stride < width) return false;
  int channels = alpha ? 4 : 3;
  std::vector<uint8_t> bytes(size_t(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + size_t(y) * stride;
    uint8_t* out = bytes.data() + size_t(y) * width * channels;
    for (int x = 0; x < width; ++x, out += channels) {
      out[0] = uint8_t(row[x] >> 16);
      out[1] = uint8_t(row[x] >> 8);
      out[2] = uint8_t(row[x]);
      if (alpha) out[3] = uint8_t(row[x] >> 24);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int stride) {
  return Write(path, pixels, width, height, stride, false);
}

bool WritePngAlpha(const char* path, const uint32_t* pixels, int width, int height) {
  return Write(path, pixels, width, height, width, true);
}

bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels, bool alpha) {
  if (!path || !width || !height || !pixels) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = int(image.width);
  *height = int(image.height);
  size_t channels = alpha ? 4 : 3;
  pixels->resize(size_t(image.width) * image.height);
  for (size_t i = 0; i < pixels->size(); ++i) {
    const uint8_t* p = bytes.data() + i * channels;
    (*pixels)[i] =
        (alpha ? uint32_t(p[3]) << 24 : 0) | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

}  // namespace

const ImageDriver kPngImages = {
    .name = "png",
    .bootstrap = [] { return true; },
    .write_png = WritePng,
    .write_png_alpha = WritePngAlpha,
    .read_png = ReadPng,
};

}  // namespace win16::drv
