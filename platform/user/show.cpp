// ShowWindow: every SW_ command, minimizing, maximizing and restoring with the remembered
// normal placement, and the WH_CBT HCBT_MINMAX call before each of those changes.
#include <algorithm>

#include "drivers/display.h"
#include "kernel/handles.h"
#include "station/station.h"
#include "user/hooks.h"
#include "user/paint.h"
#include "user/winpos.h"

namespace win16::user {

namespace {

enum class Target { Minimized, Maximized, Normal };

// Where a minimized top-level window's icon sits: a row along the bottom of the screen.
RECT IconRect(const Window& w) {
  int cx = 640, cy = 480;
  drv::Display().screen_size(&cx, &cy);
  int iconW = GetSystemMetrics(SM_CXICON), iconH = GetSystemMetrics(SM_CYICON);
  int slot = 0;
  for (HWND h : ParentRecord(w).children) {
    if (h == w.hwnd) break;
    if (Window* o = FindWindowRecord(h); o && (o->style & WS_MINIMIZE)) ++slot;
  }
  int spacing = iconW * 2 + 8;
  int x = 8 + slot * spacing + iconW / 2, y = cy - iconH - 24;
  if (w.parent) {
    const Window& p = ParentRecord(w);
    y = (p.client.bottom - p.client.top) - iconH - 24;
  }
  return RECT{x, y, x + iconW, y + iconH};
}

RECT MaximizedRect(Window& w) {
  int cx = 640, cy = 480;
  if (w.parent) {
    const Window& p = ParentRecord(w);
    cx = p.client.right - p.client.left;
    cy = p.client.bottom - p.client.top;
  } else {
    drv::Display().screen_size(&cx, &cy);
  }
  int fx = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : 0;
  int fy = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : 0;
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{cx + 2 * fx, cy + 2 * fy};
  mmi.ptMaxPosition = POINT{-fx, -fy};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
  mmi.ptMaxTrackSize = mmi.ptMaxSize;
  SendLocal(w, WM_GETMINMAXINFO, 0, LPARAM(&mmi));
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

// Changes the min/max state; returns false when the CBT hook refused.
bool ChangeState(HWND hwnd, Target target, int cmd) {
  if (CallHook(WH_CBT, HCBT_MINMAX, hwnd, MAKELPARAM(cmd, 0))) return false;
  Window* w = FindWindowRecord(hwnd);
  if (!w) return false;
  bool wasMin = w->style & WS_MINIMIZE, wasMax = w->style & WS_MAXIMIZE;
  if (!wasMin && !wasMax) w->normal = w->window;
  RECT rect = w->normal;
  switch (target) {
    case Target::Minimized:
      w->restoreToMaximized = wasMax || (wasMin && w->restoreToMaximized);
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      rect = IconRect(*w);
      break;
    case Target::Maximized:
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      rect = MaximizedRect(*w);
      break;
    case Target::Normal: w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE); break;
  }
  if (!(w = FindWindowRecord(hwnd))) return false;
  ApplyWindowRect(*w, rect);
  w->ncUpdate = true;
  if (target != Target::Minimized && w->host && w->hostShown) {
    // Back from the host's taskbar: show it again at its restored geometry.
    drv::Display().show(w->host, true, false);
    SyncHost(*w);
  }
  if (target == Target::Minimized && w->host && w->hostShown) drv::Display().minimize(w->host);
  InvalidateTree(*w);
  return true;
}

void SendSizeAndMove(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                           : SIZE_RESTORED;
  LPARAM size = (w->style & WS_MINIMIZE) ? 0
                                         : MAKELPARAM(w->client.right - w->client.left,
                                                      w->client.bottom - w->client.top);
  SendLocal(*w, WM_SIZE, type, size);
  if ((w = FindWindowRecord(hwnd)))
    SendLocal(*w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::ShowWindow, cmdShow));
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle() || w->foreign) return FALSE;
  BOOL wasVisible = w->IsVisibleBit();
  bool iconic = w->style & WS_MINIMIZE, zoomed = w->style & WS_MAXIMIZE;
  UINT swp = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool stateChanged = false;

  switch (cmdShow) {
    case SW_HIDE:
      if (!wasVisible && !w->hostShown) return FALSE;
      swp |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (!iconic) {
        if (!ChangeState(hwnd, Target::Minimized, cmdShow)) return wasVisible;
        stateChanged = true;
      }
      swp |= SWP_SHOWWINDOW;
      if (cmdShow != SW_SHOWMINIMIZED) swp |= SWP_NOACTIVATE;
      break;
    case SW_SHOWMAXIMIZED:
      if (!zoomed) {
        if (!ChangeState(hwnd, Target::Maximized, cmdShow)) return wasVisible;
        stateChanged = true;
      }
      swp |= SWP_SHOWWINDOW;
      swp &= ~SWP_NOZORDER;
      break;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_RESTORE:
      if (iconic || zoomed) {
        Window& rec = *w;
        Target t = iconic && rec.restoreToMaximized ? Target::Maximized : Target::Normal;
        if (!ChangeState(hwnd, t, cmdShow)) return wasVisible;
        stateChanged = true;
      }
      swp |= SWP_SHOWWINDOW;
      if (cmdShow == SW_SHOWNOACTIVATE)
        swp |= SWP_NOACTIVATE;
      else
        swp &= ~SWP_NOZORDER;
      break;
    case SW_SHOW: swp |= SWP_SHOWWINDOW; break;
    case SW_SHOWNA: swp |= SWP_SHOWWINDOW | SWP_NOACTIVATE; break;
    default: return wasVisible;
  }
  if (!(w = FindWindowRecord(hwnd))) return wasVisible;
  if (w->IsChild()) swp |= SWP_NOACTIVATE;
  if (cmdShow != SW_HIDE && wasVisible != BOOL(cmdShow != SW_HIDE))
    SendLocal(*w, WM_SHOWWINDOW, TRUE, 0);
  else if (cmdShow == SW_HIDE && wasVisible)
    SendLocal(*w, WM_SHOWWINDOW, FALSE, 0);
  if (!FindWindowRecord(hwnd)) return wasVisible;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, swp);
  if (stateChanged) SendSizeAndMove(hwnd);
  // Minimizing with SW_MINIMIZE gives the activation to another window.
  if (cmdShow == SW_MINIMIZE && GetActiveWindow() == hwnd) ActivateOtherThan(hwnd);
  return wasVisible;
}

BOOL WINAPI OpenIcon(HWND hwnd) {
  if (!IsIconic(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return TRUE;
}

BOOL WINAPI CloseWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || w->IsChild()) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::IsIconic));
  Window* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::IsZoomed));
  Window* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::IsWindowVisible));
  Window* w = FindWindowRecord(hwnd);
  return w && IsReallyVisible(*w) ? TRUE : FALSE;
}
