// X keycodes (evdev: the Linux key number + 8) to PC set-1 scan codes.
#pragma once

namespace win16::drv::x11 {

struct ScanCode {
  unsigned scan = 0;  // 0: no set-1 code
  bool extended = false;
};
ScanCode ScanOfKeycode(unsigned keycode);
// The keypad keys whose meaning NumLock changes (digits and the decimal point).
bool IsKeypadScan(unsigned scan, bool extended);

}  // namespace win16::drv::x11
