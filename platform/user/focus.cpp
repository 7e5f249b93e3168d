// The active window, the keyboard focus and the mouse capture.
#include "user/focus.h"
#include "drivers/display.h"
#include "user/hooks.h"
#include "user/winpos.h"

namespace win16::user {

namespace {
HWND g_active = 0;
HWND g_focus = 0;
HWND g_capture = 0;

bool IsInside(HWND hwnd, HWND root) {
  for (Window* w = FindWindowRecord(hwnd); w; w = w->parent ? FindWindowRecord(w->parent) : nullptr)
    if (w->hwnd == root) return true;
  return false;
}
}  // namespace

HWND ActivateWindow(HWND hwnd, WPARAM how) {
  HWND top = hwnd ? TopLevelOf(hwnd) : 0;
  if (hwnd && !top) return g_active;
  HWND old = g_active;
  if (top == old) return old;
  CBTACTIVATESTRUCT cbt{how == WA_CLICKACTIVE, old};
  if (top && CallHook(WH_CBT, HCBT_ACTIVATE, top, LPARAM(&cbt))) return old;

  if (Window* o = FindWindowRecord(old)) {
    SendLocal(*o, WM_NCACTIVATE, FALSE, 0);
    if ((o = FindWindowRecord(old)))
      SendLocal(*o, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top, (o->style & WS_MINIMIZE) ? 1 : 0));
  }
  g_active = top;
  Window* n = FindWindowRecord(top);
  if (!n) return old;
  LinkChild(Desktop(), top, HWND_TOP);
  if (n->host && n->hostShown && !(n->style & WS_MINIMIZE)) drv::Display().raise(n->host);
  SendLocal(*n, WM_NCACTIVATE, TRUE, 0);
  if ((n = FindWindowRecord(top)))
    SendLocal(*n, WM_ACTIVATE, how,
              MAKELPARAM(FindWindowRecord(old) ? old : 0, (n->style & WS_MINIMIZE) ? 1 : 0));
  return old;
}

void ActivateOtherThan(HWND leaving) {
  for (HWND h : Desktop().children) {
    if (h == leaving) continue;
    Window* w = FindWindowRecord(h);
    if (w && w->IsVisibleBit() && !(w->style & (WS_MINIMIZE | WS_DISABLED)) && !w->destroying) {
      ActivateWindow(h, WA_ACTIVE);
      return;
    }
  }
  if (g_active == leaving) {
    if (IsInside(g_focus, leaving)) SetFocus(0);
    ActivateWindow(0, WA_INACTIVE);
  }
}

void ForgetFocus(HWND hwnd) {
  if (g_focus && IsInside(g_focus, hwnd)) {
    Window* w = FindWindowRecord(hwnd);
    HWND parent = w && w->parent ? w->parent : 0;
    SetFocus(parent);
    if (IsInside(g_focus, hwnd)) g_focus = 0;
  }
  if (g_capture && IsInside(g_capture, hwnd)) ReleaseCapture();
}

void HostActivated(HWND top, bool active) {
  if (active)
    ActivateWindow(top, WA_ACTIVE);
  else if (g_active == top)
    ActivateWindow(0, WA_INACTIVE);
}

}  // namespace win16::user

using namespace win16::user;

HWND WINAPI SetActiveWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle() || w->IsChild()) return 0;
  return ActivateWindow(hwnd, WA_ACTIVE);
}

HWND WINAPI GetActiveWindow(void) { return g_active; }

HWND WINAPI SetFocus(HWND hwnd) {
  HWND old = g_focus;
  if (hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == DesktopHandle()) return 0;
    if (hwnd == old) return old;
    if (CallHook(WH_CBT, HCBT_SETFOCUS, hwnd, old)) return 0;
    HWND top = TopLevelOf(hwnd);
    if (top != g_active) ActivateWindow(top, WA_ACTIVE);
    if (g_focus != old) old = g_focus;  // activation moved the focus already
    if (!FindWindowRecord(hwnd)) return 0;
  } else if (!old) {
    return 0;
  } else if (CallHook(WH_CBT, HCBT_SETFOCUS, 0, old)) {
    return 0;
  }
  g_focus = hwnd;
  if (Window* o = FindWindowRecord(old); o && old != hwnd) SendLocal(*o, WM_KILLFOCUS, hwnd, 0);
  if (g_focus != hwnd) return FindWindowRecord(old) ? old : 0;
  if (Window* n = FindWindowRecord(hwnd); n && old != hwnd)
    SendLocal(*n, WM_SETFOCUS, FindWindowRecord(old) ? old : 0, 0);
  return FindWindowRecord(old) ? old : 0;
}

HWND WINAPI GetFocus(void) { return g_focus; }

HWND WINAPI SetCapture(HWND hwnd) {
  HWND old = g_capture;
  if (!FindWindowRecord(hwnd)) return old;
  g_capture = hwnd;
  win16::drv::Display().capture_mouse(true);
  return old;
}

void WINAPI ReleaseCapture(void) {
  if (!g_capture) return;
  g_capture = 0;
  win16::drv::Display().capture_mouse(false);
}

HWND WINAPI GetCapture(void) { return g_capture; }
