#include "drivers/desktop/keys.h"

namespace win16::drv::x11 {

namespace {

constexpr unsigned kEvdevOffset = 8;

struct Extended {
  unsigned key;
  unsigned scan;
};
// Linux key numbers from 96 on that have an E0-prefixed set-1 code.
constexpr Extended kExtended[] = {
    {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47},
    {103, 0x48}, {104, 0x49}, {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50},
    {109, 0x51}, {110, 0x52}, {111, 0x53}, {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
};

}  // namespace

ScanCode ScanOfKeycode(unsigned keycode) {
  if (keycode < kEvdevOffset) return {};
  unsigned key = keycode - kEvdevOffset;
  // Up to F12 the Linux numbers are the set-1 codes themselves.
  if (key >= 1 && key <= 88) return {key, false};
  if (key == 119) return {0x45, false};  // Pause shares NumLock's code
  for (const Extended& e : kExtended)
    if (e.key == key) return {e.scan, true};
  return {};
}

bool IsKeypadScan(unsigned scan, bool extended) {
  return !extended && scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}

}  // namespace win16::drv::x11
