// Icon and cursor images behind HICON / HCURSOR. The system icons and cursors have fixed
// shared handles, the same in every process.
#pragma once
#include <cstdint>
#include <vector>

#include "drivers/display.h"
#include "win16/wintypes.h"

namespace win16::user {

struct IconImage {
  int width = 32, height = 32;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, alpha 0 where the AND mask is set
};

// The image of an icon, or nullptr for an unknown handle.
const IconImage* GetIconImage(HICON icon);
// The host cursor shape of a cursor handle (the arrow for unknown ones).
drv::CursorShape GetCursorShape(HCURSOR cursor);

}  // namespace win16::user
