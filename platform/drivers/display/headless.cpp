// The headless display: no host windows and no host input. USER keeps the framebuffers; input
// comes only from injection. The screen is 1024x768 unless WIN16_SCREEN=WxH says otherwise.
#include <cstdio>
#include <set>

#include "drivers/display.h"
#include "drivers/host.h"

namespace win16::drv {
namespace {

struct Headless {
  int width = 1024, height = 768;
  uint32_t next_id = 1;
  std::set<uint32_t> windows;
  int mouse_x = 0, mouse_y = 0;
};

Headless& State() {
  static Headless state;
  return state;
}

bool Init() {
  Headless& s = State();
  s.width = 1024;
  s.height = 768;
  if (const char* screen = host::Env("WIN16_SCREEN")) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(screen, "%dx%d%c", &w, &h, &tail) == 2 && w >= 64 && h >= 64 && w <= 16384 &&
        h <= 16384) {
      s.width = w;
      s.height = h;
    }
  }
  return true;
}

void Quit() { State().windows.clear(); }

void ScreenSize(int* width, int* height) {
  *width = State().width;
  *height = State().height;
}

uint32_t CreateWindow(int, int, int, int, bool, const char*) {
  Headless& s = State();
  uint32_t id = s.next_id++;
  s.windows.insert(id);
  return id;
}

void DestroyWindow(uint32_t id) { State().windows.erase(id); }
void SetGeometry(uint32_t, int, int, int, int) {}
void Show(uint32_t, bool, bool) {}
void Minimize(uint32_t) {}
void Raise(uint32_t) {}
void SetTitle(uint32_t, const char*) {}
void SetIcon(uint32_t, const uint32_t*, int, int) {}
void Present(uint32_t, const uint32_t*, int, int, int) {}
void SetCursor(CursorShape) {}
void CaptureMouse(bool) {}

void MousePosition(int* x, int* y) {
  *x = State().mouse_x;
  *y = State().mouse_y;
}

int EventFd() { return -1; }
bool PollEvent(DisplayEvent*) { return false; }

}  // namespace

const DisplayDriver kHeadlessDisplay = {
    "headless", Init,    Quit,      ScreenSize, CreateWindow,  DestroyWindow, SetGeometry,
    Show,       Minimize, Raise,    SetTitle,   SetIcon,       Present,       SetCursor,
    CaptureMouse, MousePosition, EventFd, PollEvent, /*set_owner=*/nullptr,
};

}  // namespace win16::drv
