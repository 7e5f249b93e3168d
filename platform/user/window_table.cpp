#include <algorithm>

#include "drivers/display.h"
#include "kernel/handles.h"
#include "user/window.h"

namespace win16::user {

namespace {

// The desktop's fixed handle in the shared slot, the same in every process.
constexpr HWND kDesktop = 0x0010;

HandleTable<Window>& Table() {
  static HandleTable<Window> table;
  return table;
}

}  // namespace

HWND DesktopHandle() { return kDesktop; }

Window& Desktop() {
  static Window* desktop = [] {
    auto w = std::make_unique<Window>();
    w->hwnd = kDesktop;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->created = true;
    int cx = 640, cy = 480;
    drv::Display().screen_size(&cx, &cy);
    w->window = w->client = w->normal = RECT{0, 0, cx, cy};
    Window* raw = w.get();
    Table().AddShared(kDesktop, std::move(w));
    return raw;
  }();
  return *desktop;
}

Window* FindWindowRecord(HWND hwnd) {
  if (hwnd == kDesktop) return &Desktop();
  if (!IsLocalHandle(hwnd) || IsSharedHandle(hwnd)) return nullptr;
  return Table().Get(hwnd);
}

HWND AddWindowRecord(std::unique_ptr<Window> window) {
  Window* raw = window.get();
  HWND hwnd = Table().Add(std::move(window));
  if (hwnd) raw->hwnd = hwnd;
  return hwnd;
}

void RemoveWindowRecord(HWND hwnd) { Table().Remove(hwnd); }

Window& ParentRecord(const Window& w) {
  if (w.parent)
    if (Window* p = FindWindowRecord(w.parent)) return *p;
  return Desktop();
}

void LinkChild(Window& parent, HWND hwnd, HWND insertAfter) {
  auto& v = parent.children;
  v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    v.insert(v.begin(), hwnd);
    return;
  }
  auto at = std::find(v.begin(), v.end(), insertAfter);
  if (insertAfter == HWND_BOTTOM || at == v.end())
    v.push_back(hwnd);
  else
    v.insert(at + 1, hwnd);
}

void UnlinkChild(Window& parent, HWND hwnd) {
  auto& v = parent.children;
  v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  while (w && w->hwnd != kDesktop && w->parent) w = FindWindowRecord(w->parent);
  return w && w->hwnd != kDesktop ? w->hwnd : 0;
}

bool IsReallyVisible(const Window& w) {
  const Window* p = &w;
  while (p) {
    if (!p->IsVisibleBit()) return false;
    if (!p->parent) return true;
    p = FindWindowRecord(p->parent);
  }
  return false;
}

POINT ClientOriginOnScreen(const Window& w) {
  POINT origin{w.client.left, w.client.top};
  for (const Window* p = w.parent ? FindWindowRecord(w.parent) : nullptr; p;
       p = p->parent ? FindWindowRecord(p->parent) : nullptr) {
    origin.x += p->client.left;
    origin.y += p->client.top;
  }
  return origin;
}

POINT WindowOriginOnScreen(const Window& w) {
  POINT c = ClientOriginOnScreen(w);
  return POINT{c.x - (w.client.left - w.window.left), c.y - (w.client.top - w.window.top)};
}

RECT WindowRectOnScreen(const Window& w) {
  POINT o = WindowOriginOnScreen(w);
  return RECT{o.x, o.y, o.x + (w.window.right - w.window.left),
              o.y + (w.window.bottom - w.window.top)};
}

RECT ClientRectOnScreen(const Window& w) {
  POINT o = ClientOriginOnScreen(w);
  return RECT{o.x, o.y, o.x + (w.client.right - w.client.left),
              o.y + (w.client.bottom - w.client.top)};
}

RECT ScreenToSurface(const Window& topLevel, RECT r) {
  return RECT{r.left - topLevel.window.left, r.top - topLevel.window.top,
              r.right - topLevel.window.left, r.bottom - topLevel.window.top};
}

}  // namespace win16::user
