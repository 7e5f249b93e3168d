// The frame's mouse handling: caption buttons, the system-menu box, and the system commands
// that run the move and size loops, the system menu and the scroll bars.
#include "user/frame.h"
#include "user/frame_layout.h"
#include "user/frame_loop.h"
#include "user/hooks.h"
#include "user/menu.h"
#include "user/scrollbar.h"

namespace win16::user::frame {
namespace {

LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

// Holds a caption button down while the mouse is pressed; true when released over it.
bool TrackButton(HWND hwnd, int hit) {
  bool active = DrawnActive(hwnd);
  SetCapture(hwnd);
  PaintNonClient(hwnd, active, hit);
  bool over = true;
  bool released = ModalLoop(hwnd, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      bool now = HitTest(hwnd, m.pt) == hit;
      if (now != over) PaintNonClient(hwnd, active, (over = now) ? hit : 0);
      return m.message == WM_LBUTTONUP ? Step::Done : Step::Handled;
    }
    return IsMouseMessage(m.message) || IsKeyMessage(m.message) ? Step::Handled : Step::Dispatch;
  });
  if (GetCapture() == hwnd) ReleaseCapture();
  if (over && IsWindow(hwnd)) PaintNonClient(hwnd, active, 0);
  return released && over;
}

}  // namespace

LRESULT NcMouse(HWND hwnd, UINT message, WPARAM hit, POINT screen) {
  if (!IsWindow(hwnd)) return 0;
  if (message == WM_NCLBUTTONDBLCLK) {
    if (hit == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, PointParam(screen));
    if (hit == HTCAPTION && (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
      return SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                         PointParam(screen));
    message = WM_NCLBUTTONDOWN;  // elsewhere a double click acts as a press
  }
  if (message != WM_NCLBUTTONDOWN) return 0;
  switch (hit) {
    case HTSYSMENU:
      return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, PointParam(screen));
    case HTREDUCE:
    case HTZOOM:
      if (TrackButton(hwnd, int(hit))) {
        UINT cmd = hit == HTREDUCE ? SC_MINIMIZE : IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
        SendMessage(hwnd, WM_SYSCOMMAND, cmd, PointParam(screen));
      }
      return 0;
    case HTCAPTION:
      return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, PointParam(screen));
    case HTVSCROLL:
    case HTHSCROLL:
      return SendMessage(hwnd, WM_SYSCOMMAND, (hit == HTVSCROLL ? SC_VSCROLL : SC_HSCROLL) + hit,
                         PointParam(screen));
    default:
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), PointParam(screen));
      return 0;
  }
}

void MoveSizeLoop(HWND hwnd, WPARAM command, POINT start);

LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: MoveSizeLoop(hwnd, command, at); return 0;
    case SC_MOUSEMENU: RunSystemMenu(hwnd, GetMessageTime()); return 0;
    case SC_KEYMENU:
      // Alt alone or Alt+Space: without a menu bar both open the system menu.
      if (lParam == 0 || lParam == ' ') RunSystemMenu(hwnd, 0);
      return 0;
    case SC_VSCROLL: scrollbar::Track(hwnd, SB_VERT, at); return 0;
    case SC_HSCROLL: scrollbar::Track(hwnd, SB_HORZ, at); return 0;
    default: return 0;
  }
}

void Forget(HWND hwnd) {
  menu::ForgetSystemMenu(hwnd);
  scrollbar::Forget(hwnd);
  ForgetActiveState(hwnd);
}

}  // namespace win16::user::frame
