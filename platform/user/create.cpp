// Creating and destroying windows, in Windows' order of messages and hook calls.
#include <algorithm>

#include "drivers/display.h"
#include "kernel/trace.h"
#include "station/station.h"
#include "user/classes.h"
#include "user/frame.h"
#include "user/hooks.h"
#include "user/paint.h"
#include "user/queue.h"
#include "user/winpos.h"

namespace win16::user {

namespace {

// Overlapped windows without a position cascade from the top-left corner of the screen.
POINT NextCascadePosition() {
  static int step = 0;
  int cx = 640, cy = 480;
  drv::Display().screen_size(&cx, &cy);
  int offset = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  int room = std::max(1, std::min(cx, cy) / 4 / offset);
  POINT p{offset * (step % room), offset * (step % room)};
  ++step;
  return p;
}

void PlaceDefault(CREATESTRUCT& cs, bool overlapped) {
  int screenW = 640, screenH = 480;
  drv::Display().screen_size(&screenW, &screenH);
  if (cs.x == CW_USEDEFAULT) {
    if (overlapped) {
      POINT p = NextCascadePosition();
      cs.x = p.x;
      cs.y = p.y;
    } else {
      cs.x = cs.y = 0;
    }
  }
  if (cs.cx == CW_USEDEFAULT) {
    if (overlapped) {
      cs.cx = screenW * 3 / 4;
      cs.cy = screenH * 3 / 4;
    } else {
      cs.cx = cs.cy = 0;
    }
  }
}

void NotifyParent(Window& w, UINT event) {
  if (!w.IsChild() || (w.exStyle & WS_EX_NOPARENTNOTIFY)) return;
  if (Window* p = FindWindowRecord(w.parent))
    SendLocal(*p, WM_PARENTNOTIFY, event, MAKELPARAM(w.hwnd, w.id));
}

// Takes the window out of every table. Children are gone already.
void FreeWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  frame::Forget(hwnd);
  ForgetWindowMessages(hwnd);
  DestroyHost(*w);
  UnlinkChild(ParentRecord(*w), hwnd);
  if (w->cls) --w->cls->windows;
  bool topLevel = !w->parent && !w->foreign;
  RemoveWindowRecord(hwnd);
  if (topLevel) win16::station::WindowsChanged();
}

void SendDestroy(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  w->destroying = true;
  SendLocal(*w, WM_DESTROY, 0, 0);
  if (!(w = FindWindowRecord(hwnd))) return;
  for (HWND child : std::vector<HWND>(w->children)) SendDestroy(child);
}

void SendNcDestroy(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  for (HWND child : std::vector<HWND>(w->children)) SendNcDestroy(child);
  if (!(w = FindWindowRecord(hwnd))) return;
  SendLocal(*w, WM_NCDESTROY, 0, 0);
  FreeWindow(hwnd);
}

// The part of creation that can fail after the handle exists; returns false to fail.
bool RunCreation(Window& w, CREATESTRUCT& cs) {
  HWND hwnd = w.hwnd;
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  if (CallHook(WH_CBT, HCBT_CREATEWND, hwnd, LPARAM(&cbt))) return false;
  if (!FindWindowRecord(hwnd)) return false;

  if (!w.IsChild() || (w.style & WS_THICKFRAME)) {
    MINMAXINFO mmi{};
    int cx = 640, cy = 480;
    drv::Display().screen_size(&cx, &cy);
    int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    mmi.ptMaxSize = POINT{cx + 2 * frameX, cy + 2 * frameY};
    mmi.ptMaxPosition = POINT{-frameX, -frameY};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    SendLocal(w, WM_GETMINMAXINFO, 0, LPARAM(&mmi));
    if (!FindWindowRecord(hwnd)) return false;
    cs.cx = std::min(cs.cx, int(mmi.ptMaxTrackSize.x));
    cs.cy = std::min(cs.cy, int(mmi.ptMaxTrackSize.y));
  }
  cs.cx = std::max(cs.cx, 0);
  cs.cy = std::max(cs.cy, 0);

  LinkChild(ParentRecord(w), hwnd, cbt.hwndInsertAfter);
  w.window = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  w.client = w.window;
  w.normal = w.window;

  if (!SendLocal(w, WM_NCCREATE, 0, LPARAM(&cs))) return false;
  if (!FindWindowRecord(hwnd)) return false;
  w.created = true;
  ApplyWindowRect(w, w.window);
  if (SendLocal(w, WM_CREATE, 0, LPARAM(&cs)) == -1) return false;
  return FindWindowRecord(hwnd) != nullptr;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, void FAR* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, void FAR* param) {
  EnsureSystemClasses();
  WindowClass* cls = FindClass(className, instance);
  if (!cls) return 0;
  HWND owner = 0;
  if (style & WS_CHILD) {
    if (!FindWindowRecord(parent) || parent == DesktopHandle()) return 0;
  } else {
    // A top-level window given a parent is owned by that window's top-level window.
    if (parent && parent != DesktopHandle()) {
      if (!IsWindow(parent)) return 0;
      owner = FindWindowRecord(parent) ? TopLevelOf(parent) : parent;
    }
    parent = 0;
  }
  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  // Overlapped windows always have a caption and clip their siblings.
  if (overlapped) style |= WS_CAPTION | WS_CLIPSIBLINGS;

  auto record = std::make_unique<Window>();
  Window* w = record.get();
  w->cls = cls;
  w->proc = cls->proc;
  w->instance = instance;
  w->parent = parent;
  w->owner = owner;
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exStyle = exStyle;
  if (style & WS_CHILD)
    w->id = menu;
  else
    w->menu = menu;
  w->extra.assign(size_t(cls->wndExtra), 0);
  HWND hwnd = AddWindowRecord(std::move(record));
  if (!hwnd) return 0;
  ++cls->windows;
  if (!parent) {
    w->surface = std::make_unique<win16::gdi::Surface>();
  }

  CREATESTRUCT cs{param,       instance,   menu,      parent ? parent : owner,
                  height,      width,      y,         x,
                  LONG(style), windowName, className, exStyle};
  PlaceDefault(cs, overlapped);
  WIN16_TRACE(Message, "create %04x class %s", hwnd,
              IS_INTRESOURCE(className) ? "#atom" : className);
  if (!RunCreation(*w, cs)) {
    // Refused by the hook or WM_NCCREATE: the window never existed for the program.
    if (Window* failed = FindWindowRecord(hwnd); failed && !failed->created) FreeWindow(hwnd);
    if (FindWindowRecord(hwnd)) DestroyWindow(hwnd);
    if (FindWindowRecord(hwnd)) SendNcDestroy(hwnd);
    return 0;
  }
  if (!parent) win16::station::WindowsChanged();
  NotifyParent(*w, WM_CREATE);
  if (!FindWindowRecord(hwnd)) return 0;

  // Windows sends the first WM_SIZE and WM_MOVE right after WM_CREATE.
  SendLocal(*w, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  if (!FindWindowRecord(hwnd)) return 0;
  SendLocal(*w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (!FindWindowRecord(hwnd)) return 0;

  if (style & WS_MINIMIZE)
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  else if (style & WS_MAXIMIZE)
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  else if (style & WS_VISIBLE)
    ShowWindow(hwnd, SW_SHOW);
  return FindWindowRecord(hwnd) ? hwnd : 0;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  // Another program's window is that program's to destroy.
  if (!w || hwnd == DesktopHandle() || w->destroying || w->foreign) return FALSE;
  if (CallHook(WH_CBT, HCBT_DESTROYWND, hwnd, 0)) return FALSE;
  if (!(w = FindWindowRecord(hwnd))) return TRUE;

  if (w->IsVisibleBit())
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                     (GetActiveWindow() == hwnd ? 0 : SWP_NOACTIVATE));
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  w->destroying = true;

  // Owned windows go first.
  if (!w->parent)
    for (HWND other : std::vector<HWND>(Desktop().children))
      if (Window* o = FindWindowRecord(other); o && o->owner == hwnd) DestroyWindow(other);

  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  NotifyParent(*w, WM_DESTROY);
  ForgetFocus(hwnd);
  if (GetActiveWindow() == hwnd) ActivateOtherThan(hwnd);
  SendDestroy(hwnd);
  SendNcDestroy(hwnd);
  return TRUE;
}
