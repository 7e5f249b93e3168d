// The image driver contract: PNG files of 0x00RRGGBB (or, with alpha, 0xAARRGGBB) pixels.
#pragma once
#include <cstdint>
#include <vector>

namespace win16::drv {

// Writes an opaque RGB PNG; `stride` is in pixels. False when the file cannot be written.
bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int stride);
// Writes an RGBA PNG of 0xAARRGGBB pixels (icons with their transparency).
bool WritePngAlpha(const char* path, const uint32_t* pixels, int width, int height);
// Reads a PNG of any colour type into 0x00RRGGBB pixels (alpha dropped), or with `alpha` into
// 0xAARRGGBB pixels. False on error.
bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels,
             bool alpha = false);

}  // namespace win16::drv
