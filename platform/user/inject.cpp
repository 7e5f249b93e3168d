// Synthetic input takes the road of real input: the same events the display driver reports.
#include "user/inject.h"

#include <cstring>

#include "gdi/surface.h"
#include "user/input.h"
#include "user/keymap.h"
#include "user/window.h"

namespace win16::user {

namespace {

drv::DisplayEvent At(drv::DisplayEvent::Type type, int x, int y) {
  drv::DisplayEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

void Key(UINT vk, bool down, bool repeat, const char* text) {
  drv::DisplayEvent e;
  e.type = drv::DisplayEvent::Key;
  e.vk = uint16_t(vk);
  KeyCode code = ScanCodeOf(vk);
  e.scan = uint16_t(code.scan);
  e.extended = code.extended;
  e.down = down;
  e.repeat = repeat;
  HandleDisplayEvent(e);
  if (down && text) {
    drv::DisplayEvent t;
    t.type = drv::DisplayEvent::Text;
    strncpy(t.text, text, sizeof t.text - 1);
    HandleDisplayEvent(t);
  }
}

}  // namespace

void InjectMouseMove(int x, int y) { HandleDisplayEvent(At(drv::DisplayEvent::MouseMove, x, y)); }

void InjectMouseButton(int x, int y, int button, bool down) {
  drv::DisplayEvent e = At(drv::DisplayEvent::MouseButton, x, y);
  e.button = button;
  e.down = down;
  HandleDisplayEvent(e);
}

void InjectClicks(int x, int y, int clicks) {
  InjectMouseMove(x, y);
  ForgetLastClick();
  for (int i = 0; i < clicks; ++i) {
    InjectMouseButton(x, y, 1, true);
    InjectMouseButton(x, y, 1, false);
  }
}

void InjectWheel(int x, int y, int delta) {
  drv::DisplayEvent e = At(drv::DisplayEvent::Wheel, x, y);
  e.delta = delta;
  HandleDisplayEvent(e);
}

void InjectKey(UINT vk, bool down, bool repeat) { Key(vk, down, repeat, nullptr); }

void InjectText(LPCSTR text) {
  for (const char* p = text; p && *p; ++p) {
    UINT vk;
    bool shift;
    char one[2] = {*p, 0};
    if (!KeyOfChar(*p, &vk, &shift)) continue;
    if (shift) Key(VK_SHIFT, true, false, nullptr);
    Key(vk, true, false, one);
    Key(vk, false, false, nullptr);
    if (shift) Key(VK_SHIFT, false, false, nullptr);
  }
}

bool SaveWindowPng(HWND hwnd, const char* path) {
  Window* top = FindWindowRecord(TopLevelOf(hwnd));
  if (!top || !top->surface || !path) return false;
  UpdateWindow(top->hwnd);
  if (!(top = FindWindowRecord(TopLevelOf(hwnd)))) return false;
  return gdi::SavePng(*top->surface, path);
}

}  // namespace win16::user
