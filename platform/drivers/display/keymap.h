// SDL scancodes to Windows virtual-key codes and set-1 scan codes.
#pragma once
#include <cstdint>

namespace win16::drv {

struct KeyCode {
  uint16_t vk = 0;  // 0: a key Windows has no code for
  uint16_t scan = 0;
  bool extended = false;  // right-hand Ctrl/Alt, navigation block, keypad Enter and '/'
};

// `numLock`: the keypad's digit keys give VK_NUMPAD0.. when on, the navigation keys when off.
KeyCode MapSdlScancode(int scancode, bool numLock);

}  // namespace win16::drv
