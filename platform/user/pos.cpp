// Window positions, sizes, z-order and visibility (SetWindowPos and its relatives), and the
// host window that mirrors each top-level window.
#include <algorithm>
#include <cstring>

#include "drivers/display.h"
#include "kernel/handles.h"
#include "station/station.h"
#include "user/icons/icons.h"
#include "user/paint.h"
#include "user/winpos.h"

namespace win16::user {

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool IsTopLevel(const Window& w) { return !w.parent && w.hwnd != DesktopHandle(); }

// Popup windows without a caption (menus, tooltips) stay off the host's taskbar.
bool IsHostPopup(const Window& w) {
  return (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION;
}

void CreateHost(Window& w) {
  const auto& display = drv::Display();
  w.host = display.create_window(w.window.left, w.window.top, std::max(1, Width(w.window)),
                                 std::max(1, Height(w.window)), IsHostPopup(w), w.text.c_str());
  if (!w.host) return;
  // Owned windows stay above their owner on the host too, whatever its focus rules.
  if (w.owner && !IsHostPopup(w))
    if (Window* owner = FindWindowRecord(TopLevelOf(w.owner)); owner && owner->host)
      display.set_owner(w.host, owner->host);
  if (const IconImage* icon = w.cls ? GetIconImage(w.cls->icon) : nullptr)
    display.set_icon(w.host, icon->pixels.data(), icon->width, icon->height);
}

}  // namespace

bool ApplyWindowRect(Window& w, const RECT& rect) {
  RECT oldWindow = w.window, oldClient = w.client;
  w.window = rect;
  if (w.style & WS_MINIMIZE) {
    w.client = rect;
  } else {
    RECT r = rect;
    SendLocal(w, WM_NCCALCSIZE, FALSE, LPARAM(&r));
    w.client = r;
  }
  SyncHost(w);
  return !SameRect(oldWindow, w.window) || !SameRect(oldClient, w.client);
}

void SyncHost(Window& w) {
  if (!IsTopLevel(w) || !w.surface || (w.style & WS_MINIMIZE)) return;
  int cx = std::max(0, Width(w.window)), cy = std::max(0, Height(w.window));
  if (w.surface->width != cx || w.surface->height != cy) {
    w.surface->Resize(cx, cy);
    w.ncUpdate = true;
    AddUpdate(w, nullptr, true);
  }
  if (w.host)
    drv::Display().set_geometry(w.host, w.window.left, w.window.top, std::max(1, cx),
                                std::max(1, cy));
}

void ShowHost(Window& w, bool visible, bool activate) {
  if (!IsTopLevel(w)) return;
  const auto& display = drv::Display();
  if (visible && !w.host) CreateHost(w);
  if (!w.host) return;
  display.show(w.host, visible, activate);
  if (visible && (w.style & WS_MINIMIZE)) display.minimize(w.host);
  w.hostShown = visible;
  if (visible) w.surfaceDirty = true;
}

void DestroyHost(Window& w) {
  if (w.host) drv::Display().destroy_window(w.host);
  w.host = 0;
  w.hostShown = false;
}

}  // namespace win16::user

using namespace win16::user;

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::SetWindowPos, flags, MAKELONG(x, y),
                                     MAKELONG(cx, cy)));
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle() || w->foreign) return FALSE;

  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) wp.x = w->window.left, wp.y = w->window.top;
  if (flags & SWP_NOSIZE) wp.cx = Width(w->window), wp.cy = Height(w->window);
  if (wp.x == w->window.left && wp.y == w->window.top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == Width(w->window) && wp.cy == Height(w->window)) wp.flags |= SWP_NOSIZE;
  if ((wp.flags & SWP_SHOWWINDOW) && w->IsVisibleBit() && (w->parent || w->hostShown))
    wp.flags &= ~SWP_SHOWWINDOW;
  if ((wp.flags & SWP_HIDEWINDOW) && !w->IsVisibleBit() && !w->hostShown)
    wp.flags &= ~SWP_HIDEWINDOW;
  SendLocal(*w, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
  if (!(w = FindWindowRecord(hwnd))) return FALSE;

  Window& parent = ParentRecord(*w);
  RECT oldRect = w->window, oldClient = w->client;
  if (!(wp.flags & SWP_NOMOVE) || !(wp.flags & SWP_NOSIZE) || (wp.flags & SWP_FRAMECHANGED)) {
    ApplyWindowRect(*w, RECT{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)});
    if (w->IsVisibleBit() && !(wp.flags & SWP_NOREDRAW)) {
      InvalidateTree(*w);
      if (w->parent) AddUpdate(parent, &oldRect, true);
    }
  }
  if (wp.flags & SWP_FRAMECHANGED) {
    // A style change: the client area is worked out again and the frame repainted.
    ApplyWindowRect(*w, w->window);
    w->ncUpdate = true;
    if (w->IsVisibleBit()) InvalidateTree(*w);
  }
  if (!(wp.flags & SWP_NOZORDER)) {
    LinkChild(parent, hwnd, wp.hwndInsertAfter);
    if (!w->parent && w->host && wp.hwndInsertAfter == HWND_TOP && w->hostShown)
      win16::drv::Display().raise(w->host);
  }
  if (wp.flags & SWP_SHOWWINDOW) {
    w->style |= WS_VISIBLE;
    ShowHost(*w, true, !(wp.flags & SWP_NOACTIVATE));
    InvalidateTree(*w);
  } else if (wp.flags & SWP_HIDEWINDOW) {
    w->style &= ~WS_VISIBLE;
    ShowHost(*w, false, false);
    if (w->parent) AddUpdate(parent, &w->window, true);
  }
  if (!w->parent && !(wp.flags & SWP_NOACTIVATE) && w->IsVisibleBit() &&
      !(wp.flags & SWP_HIDEWINDOW))
    SetActiveWindow(hwnd);
  if ((wp.flags & SWP_HIDEWINDOW) && GetActiveWindow() == hwnd) ActivateOtherThan(hwnd);
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  // A frame change that moves the client edges (a scroll bar coming or going) resizes the
  // client area: the window hears WM_SIZE as for any other resize.
  bool clientResized = (wp.flags & SWP_NOSIZE) && (Width(w->client) != Width(oldClient) ||
                                                   Height(w->client) != Height(oldClient));
  SendLocal(*w, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
  if (clientResized && (w = FindWindowRecord(hwnd)))
    SendLocal(*w, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
              MAKELPARAM(Width(w->client), Height(w->client)));
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::BringWindowToTop));
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void WINAPI GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Window* w = FindWindowRecord(hwnd);
  *rect = w ? WindowRectOnScreen(*w) : RECT{};
}

void WINAPI GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Window* w = FindWindowRecord(hwnd);
  *rect = w ? RECT{0, 0, Width(w->client), Height(w->client)} : RECT{};
}

void WINAPI ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !point) return;
  POINT o = ClientOriginOnScreen(*w);
  point->x += o.x;
  point->y += o.y;
}

void WINAPI ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !point) return;
  POINT o = ClientOriginOnScreen(*w);
  point->x -= o.x;
  point->y -= o.y;
}

namespace {

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible, enabled window under `screen` inside `hwnd`.
HWND DeepestAt(HWND hwnd, POINT screen) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || (w->style & WS_MINIMIZE) || !Contains(ClientRectOnScreen(*w), screen)) return hwnd;
  for (HWND child : w->children) {
    Window* c = FindWindowRecord(child);
    if (!c || !c->IsVisibleBit() || (c->style & WS_DISABLED)) continue;
    if (Contains(WindowRectOnScreen(*c), screen)) return DeepestAt(child, screen);
  }
  return hwnd;
}

}  // namespace

HWND WINAPI WindowFromPoint(POINT point) {
  for (HWND top : Desktop().children) {
    Window* w = FindWindowRecord(top);
    if (!w || !w->IsVisibleBit() || (w->style & WS_DISABLED)) continue;
    if (Contains(WindowRectOnScreen(*w), point)) return DeepestAt(top, point);
  }
  return 0;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) {
  Window* w = FindWindowRecord(parent);
  if (!w) return 0;
  RECT client{0, 0, Width(w->client), Height(w->client)};
  if (!Contains(client, point)) return 0;
  for (HWND child : w->children)
    if (Window* c = FindWindowRecord(child); c && Contains(c->window, point)) return child;
  return parent;
}
