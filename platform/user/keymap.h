// The US keyboard: virtual keys, their set-1 scan codes, and the keys that type a character.
#pragma once
#include "win16/user.h"

namespace win16::user {

struct KeyCode {
  UINT scan = 0;
  bool extended = false;
};
KeyCode ScanCodeOf(UINT vk);
// The key (and whether Shift is needed) that types `c`; false when no key does.
bool KeyOfChar(char c, UINT* vk, bool* shift);

}  // namespace win16::user
