#include "user/keymap.h"

#include <cstring>

namespace win16::user {

namespace {

constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // from scan 0x10

struct Punct {
  UINT vk;
  char plain, shifted;
  UINT scan;
};
constexpr Punct kPunct[] = {
    {0xBA, ';', ':', 0x27}, {0xBB, '=', '+', 0x0D},  {0xBC, ',', '<', 0x33},
    {0xBD, '-', '_', 0x0C}, {0xBE, '.', '>', 0x34},  {0xBF, '/', '?', 0x35},
    {0xC0, '`', '~', 0x29}, {0xDB, '[', '{', 0x1A},  {0xDC, '\\', '|', 0x2B},
    {0xDD, ']', '}', 0x1B}, {0xDE, '\'', '"', 0x28},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

KeyCode ScanCodeOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') {
    for (size_t i = 0; i < sizeof kLetterRows - 1; ++i)
      if (UINT((unsigned char)kLetterRows[i]) == vk) return {UINT(0x10 + i), false};
  }
  if (vk >= '1' && vk <= '9') return {UINT(vk - '1' + 0x02), false};
  if (vk == '0') return {0x0B, false};
  if (vk >= VK_F1 && vk <= VK_F1 + 9) return {UINT(vk - VK_F1 + 0x3B), false};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    static const UINT pad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    return {pad[vk - VK_NUMPAD0], false};
  }
  for (const Punct& p : kPunct)
    if (p.vk == vk) return {p.scan, false};
  switch (vk) {
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_MENU: return {0x38, false};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_NUMLOCK: return {0x45, false};
    case VK_SCROLL: return {0x46, false};
    case VK_F1 + 10: return {0x57, false};
    case VK_F12: return {0x58, false};
    case VK_MULTIPLY: return {0x37, false};
    case VK_SUBTRACT: return {0x4A, false};
    case VK_ADD: return {0x4E, false};
    case VK_DECIMAL: return {0x53, false};
    case VK_DIVIDE: return {0x35, true};
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_PRIOR: return {0x49, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_NEXT: return {0x51, true};
    case VK_INSERT: return {0x52, true};
    case VK_DELETE: return {0x53, true};
  }
  return {};
}

bool KeyOfChar(char c, UINT* vk, bool* shift) {
  *shift = false;
  if (c >= 'a' && c <= 'z') return *vk = UINT(c - 'a' + 'A'), true;
  if (c >= 'A' && c <= 'Z') return *vk = UINT(c), *shift = true, true;
  if (c >= '0' && c <= '9') return *vk = UINT(c), true;
  if (const char* d = c ? strchr(kShiftedDigits, c) : nullptr)
    return *vk = UINT('0' + (d - kShiftedDigits)), *shift = true, true;
  switch (c) {
    case ' ': return *vk = VK_SPACE, true;
    case '\r':
    case '\n': return *vk = VK_RETURN, true;
    case '\t': return *vk = VK_TAB, true;
    case '\b': return *vk = VK_BACK, true;
    case 0x1b: return *vk = VK_ESCAPE, true;
  }
  for (const Punct& p : kPunct) {
    if (p.plain == c) return *vk = p.vk, true;
    if (p.shifted == c) return *vk = p.vk, *shift = true, true;
  }
  return false;
}

}  // namespace win16::user
