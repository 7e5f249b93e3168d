// Painting: update regions (kept as bounding rectangles), device contexts on the top-level
// surface clipped to the window and its ancestors, WM_PAINT, and presenting surfaces.
#include <algorithm>

#include "drivers/display.h"
#include "user/paint.h"
#include "user/winpos.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{} : r;
}

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT ClientArea(const Window& w) {
  return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// Drawing and presenting are off while the window or an ancestor has redraw off.
bool RedrawOn(const Window& w) {
  for (const Window* p = &w; p; p = p->parent ? FindWindowRecord(p->parent) : nullptr)
    if (!p->redraw) return false;
  return true;
}

bool CanPaint(const Window& w) {
  if (!IsReallyVisible(w) || !RedrawOn(w)) return false;
  for (const Window* p = &w; p; p = p->parent ? FindWindowRecord(p->parent) : nullptr)
    if (p->style & WS_MINIMIZE) return false;
  return true;
}

// A DC on the top-level surface for `w`'s client area (or whole window).
HDC MakeDC(Window& w, bool whole) {
  Window* top = FindWindowRecord(TopLevelOf(w.hwnd));
  if (!top || !top->surface) return 0;
  RECT topScreen = WindowRectOnScreen(*top);
  RECT area = whole ? WindowRectOnScreen(w) : ClientRectOnScreen(w);
  RECT clip = area;
  for (const Window* p = w.parent ? FindWindowRecord(w.parent) : nullptr; p;
       p = p->parent ? FindWindowRecord(p->parent) : nullptr)
    clip = Intersect(clip, ClientRectOnScreen(*p));
  clip = Intersect(clip, topScreen);
  if (!CanPaint(w)) clip = RECT{};
  POINT origin{area.left - topScreen.left, area.top - topScreen.top};
  HDC hdc = gdi::CreateSurfaceDC(top->surface.get(), origin, ScreenToSurface(*top, clip), w.hwnd);
  if (!hdc) return 0;
  auto exclude = [&](const Window& other) {
    if (!other.IsVisibleBit()) return;
    RECT r = WindowRectOnScreen(other);
    ExcludeClipRect(hdc, r.left - area.left, r.top - area.top, r.right - area.left,
                    r.bottom - area.top);
  };
  if (w.style & WS_CLIPCHILDREN)
    for (HWND child : w.children)
      if (Window* c = FindWindowRecord(child)) exclude(*c);
  if ((w.style & WS_CLIPSIBLINGS) && w.parent) {
    for (HWND sib : ParentRecord(w).children) {
      if (sib == w.hwnd) break;  // only the siblings above it
      if (Window* s = FindWindowRecord(sib)) exclude(*s);
    }
  }
  return hdc;
}

// The screen DC: a screen-sized surface for metrics, text extents and drawing that no window
// shows. It lives while a screen DC is out, so a program measuring text holds no framebuffer.
struct ScreenDCs {
  gdi::Surface surface;
  int out = 0;
};
ScreenDCs& Screen() {
  static ScreenDCs screen;
  return screen;
}

HDC MakeScreenDC() {
  ScreenDCs& s = Screen();
  if (s.out == 0) {
    int cx = 0, cy = 0;
    drv::Display().screen_size(&cx, &cy);
    s.surface.Resize(cx, cy);
  }
  HDC hdc = gdi::CreateSurfaceDC(&s.surface, POINT{0, 0},
                                 RECT{0, 0, s.surface.width, s.surface.height}, DesktopHandle());
  if (hdc) ++s.out;
  return hdc;
}

void ReleaseScreenDC(HDC hdc) {
  gdi::DeleteSurfaceDC(hdc);
  ScreenDCs& s = Screen();
  if (--s.out == 0) s.surface = gdi::Surface{};
}

void PaintTreeNow(HWND hwnd) {
  ForEachInTree(hwnd, [](HWND h) {
    Window* w = FindWindowRecord(h);
    if (!w || !CanPaint(*w)) return;
    if (w->ncUpdate && Empty(w->update)) {
      w->ncUpdate = false;
      SendLocal(*w, WM_NCPAINT, 1, 0);
    }
    if ((w = FindWindowRecord(h)) && !Empty(w->update)) SendPaint(*w, WM_PAINT, 0, 0);
  });
}

}  // namespace

LRESULT SendPaint(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w.hwnd;
  unsigned before = w.validations;
  LRESULT r = SendLocal(w, message, wParam, lParam);
  Window* still = FindWindowRecord(hwnd);
  if (!still || still->validations != before) return r;
  still->update = RECT{};
  still->updateErase = false;
  if (still->ncUpdate) {
    still->ncUpdate = false;
    SendLocal(*still, WM_NCPAINT, 1, 0);
  }
  return r;
}

void AddUpdate(Window& w, const RECT* rect, bool erase) {
  RECT area = ClientArea(w);
  RECT r = rect ? Intersect(*rect, area) : area;
  if (Empty(r)) return;
  w.update = Union(w.update, r);
  w.updateErase = w.updateErase || erase;
  // Children share the parent's pixels unless it clips them out: they repaint too.
  if (w.style & WS_CLIPCHILDREN) return;
  for (HWND child : w.children) {
    Window* c = FindWindowRecord(child);
    if (!c || !c->IsVisibleBit()) continue;
    RECT inChild = Intersect(r, c->client);
    if (Empty(inChild)) continue;
    OffsetRect(&inChild, -c->client.left, -c->client.top);
    AddUpdate(*c, &inChild, erase);
  }
}

void InvalidateTree(Window& w) {
  ForEachInTree(w.hwnd, [](HWND h) {
    if (Window* c = FindWindowRecord(h)) {
      c->ncUpdate = true;
      AddUpdate(*c, nullptr, true);
    }
  });
}

namespace {

// Runs for every message taken, so it walks the tree in place and looks at the update region
// first. A hidden or minimized window hides its children.
HWND FirstToPaint(const Window& w, HWND filter) {
  if (!w.IsVisibleBit() || (w.style & WS_MINIMIZE)) return 0;
  if (!w.destroying && (!Empty(w.update) || w.ncUpdate) && (!filter || w.hwnd == filter) &&
      CanPaint(w))
    return w.hwnd;
  for (HWND child : w.children)
    if (const Window* c = FindWindowRecord(child))
      if (HWND found = FirstToPaint(*c, filter)) return found;
  return 0;
}

}  // namespace

HWND NextWindowToPaint(HWND filter) {
  for (HWND top : Desktop().children)
    if (const Window* w = FindWindowRecord(top))
      if (HWND found = FirstToPaint(*w, filter)) return found;
  return 0;
}

void MarkSurfaceDirty(HWND hwnd) {
  if (Window* top = FindWindowRecord(TopLevelOf(hwnd))) top->surfaceDirty = true;
}

void PresentChangedSurfaces() {
  const auto& display = drv::Display();
  for (HWND h : Desktop().children) {
    Window* w = FindWindowRecord(h);
    if (!w || !w->surfaceDirty || !w->host || !w->hostShown || !w->redraw) continue;
    if (w->style & WS_MINIMIZE) continue;
    const gdi::Surface& s = *w->surface;
    if (s.width > 0 && s.height > 0)
      display.present(w->host, s.pixels.data(), s.width, s.height, s.width);
    w->surfaceDirty = false;
  }
}

}  // namespace win16::user

using namespace win16::user;

HDC WINAPI GetDC(HWND hwnd) {
  if (!hwnd || hwnd == DesktopHandle()) return MakeScreenDC();
  Window* w = FindWindowRecord(hwnd);
  return w ? MakeDC(*w, false) : 0;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  if (!hwnd || hwnd == DesktopHandle()) return MakeScreenDC();
  Window* w = FindWindowRecord(hwnd);
  return w ? MakeDC(*w, true) : 0;
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
  HWND owner = win16::gdi::SurfaceDCOwner(hdc);
  if (!owner) return 0;
  if (owner == DesktopHandle()) {
    ReleaseScreenDC(hdc);
    return 1;
  }
  MarkSurfaceDirty(owner);
  win16::gdi::DeleteSurfaceDC(hdc);
  return 1;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !ps || hwnd == DesktopHandle()) return 0;
  if (w->ncUpdate) {
    w->ncUpdate = false;
    SendLocal(*w, WM_NCPAINT, 1, 0);
    if (!(w = FindWindowRecord(hwnd))) return 0;
  }
  ++w->validations;
  RECT update = w->update;
  bool erase = w->updateErase;
  w->update = RECT{};
  w->updateErase = false;
  HDC hdc = MakeDC(*w, false);
  *ps = PAINTSTRUCT{};
  ps->hdc = hdc;
  ps->rcPaint = update;
  if (!hdc) return 0;
  RECT onScreen = update;
  POINT o = ClientOriginOnScreen(*w);
  OffsetRect(&onScreen, o.x, o.y);
  Window* top = FindWindowRecord(TopLevelOf(hwnd));
  win16::gdi::IntersectSurfaceClip(hdc, ScreenToSurface(*top, onScreen));
  w->inPaint = true;
  ps->fErase = TRUE;
  if (erase) ps->fErase = SendLocal(*w, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
  return hdc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return;
  if (Window* w = FindWindowRecord(hwnd)) w->inPaint = false;
  if (ps->hdc) ReleaseDC(hwnd, ps->hdc);
}

void WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd || hwnd == DesktopHandle()) {
    for (HWND top : Desktop().children)
      if (Window* w = FindWindowRecord(top)) {
        w->ncUpdate = true;
        AddUpdate(*w, nullptr, erase);
      }
    return;
  }
  if (Window* w = FindWindowRecord(hwnd)) AddUpdate(*w, rect, erase);
}

void WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  ++w->validations;
  RECT covered;
  if (!rect || (UnionRect(&covered, rect, &w->update) && EqualRect(&covered, rect))) {
    w->update = RECT{};
    w->updateErase = false;
  }
}

void WINAPI UpdateWindow(HWND hwnd) {
  if (FindWindowRecord(hwnd)) PaintTreeNow(hwnd);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update;
  bool any = !Empty(w->update);
  if (any && erase && w->updateErase) {
    w->updateErase = false;
    HDC hdc = GetDC(hwnd);
    SendLocal(*w, WM_ERASEBKGND, hdc, 0);
    ReleaseDC(hwnd, hdc);
  }
  return any;
}
