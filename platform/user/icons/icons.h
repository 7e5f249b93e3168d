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

// Slot-0 handles: LoadIcon(NULL, IDI_x) is kSystemIconBase + (x - 32512); LoadCursor(NULL,
// IDC_x) is kSystemCursorBase + the CursorShape of x.
constexpr HICON kSystemIconBase = 0x0100;
constexpr HCURSOR kSystemCursorBase = 0x0180;

// The painted image of a system icon (IDI_ id 32512..32516); empty for other ids.
IconImage PaintSystemIcon(int id);
// Decodes an icon directory (RT_GROUP_ICON) entry chosen for 32x32 and its RT_ICON DIB.
// Returns the RT_ICON id to load, or 0 when the directory holds no usable image.
int PickIconImage(const uint8_t* group, size_t size);
// Decodes an RT_ICON DIB (header, palette, XOR bits, AND mask). False for a malformed one.
bool DecodeIconDib(const uint8_t* data, size_t size, IconImage* out);
// A new local icon handle owning `image`; 0 when the table is full.
HICON CreateIconFromImage(IconImage image);

}  // namespace win16::user
