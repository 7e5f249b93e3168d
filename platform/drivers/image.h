// The image driver contract: PNG files of 0x00RRGGBB pixels.
#pragma once
#include <cstdint>
#include <vector>

namespace win16::drv {

// Writes an opaque RGB PNG; `stride` is in pixels. False when the file cannot be written.
bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int stride);
// Reads a PNG of any colour type into 0x00RRGGBB pixels (alpha dropped). False on error.
bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels);

}  // namespace win16::drv
