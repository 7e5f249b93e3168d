#include <algorithm>

#include "user/frame_loop.h"
#include "user/scrollbar.h"

namespace win16::user::scrollbar {
using frame::IsKeyMessage;
using frame::IsMouseMessage;
using frame::ModalLoop;
using frame::Step;

namespace {

constexpr UINT kRepeatTimer = 0xFFF0;  // private to the tracking loop, never dispatched
constexpr UINT kFirstDelayMs = 400, kRepeatMs = 50;

// What lies under `a` (window coordinates along the bar's axis).
int CodeAt(const Parts& p, int a) {
  if (a < p.start + p.arrow) return SB_LINEUP;
  if (a >= p.end - p.arrow) return SB_LINEDOWN;
  if (p.thumbEnd > p.thumbStart && a >= p.thumbStart && a < p.thumbEnd) return SB_THUMBTRACK;
  return a < p.thumbStart ? SB_PAGEUP : SB_PAGEDOWN;
}

struct Tracker {
  HWND hwnd;
  int bar;
  bool vertical;
  UINT message;
  RECT barRect{};
  POINT origin{};  // the window's top-left on the screen

  void Send(int code, int pos = 0) { SendMessage(hwnd, message, WPARAM(code), MAKELPARAM(pos, 0)); }
  int Along(POINT screen) const { return vertical ? screen.y - origin.y : screen.x - origin.x; }
  Parts Now() const { return PartsOf(barRect, vertical, StateOf(hwnd, bar)); }
};

void TrackThumb(Tracker& t, int grab) {
  const Bar& s = StateOf(t.hwnd, t.bar);
  Parts p = t.Now();
  int thumb = p.thumbEnd - p.thumbStart;
  int first = p.start + p.arrow - 1, last = p.end - p.arrow + 1 - thumb;
  int pos = s.pos;
  ModalLoop(t.hwnd, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      int at = std::clamp(t.Along(m.pt) - grab, first, std::max(first, last));
      int range = s.max - s.min;
      int now =
          last > first
              ? s.min + int((int64_t(at - first) * range + (last - first) / 2) / (last - first))
              : s.min;
      if (m.message == WM_LBUTTONUP) {
        t.Send(SB_THUMBPOSITION, now);
        return Step::Done;
      }
      if (now != pos) t.Send(SB_THUMBTRACK, pos = now);
      return Step::Handled;
    }
    return IsMouseMessage(m.message) || IsKeyMessage(m.message) ? Step::Handled : Step::Dispatch;
  });
}

void TrackRepeat(Tracker& t, int code, POINT start) {
  POINT mouse = start;
  t.Send(code);
  SetTimer(t.hwnd, kRepeatTimer, kFirstDelayMs, nullptr);
  ModalLoop(t.hwnd, [&](const MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE: mouse = m.pt; return Step::Handled;
      case WM_LBUTTONUP: return Step::Done;
      case WM_TIMER:
        if (m.hwnd != t.hwnd || m.wParam != kRepeatTimer) return Step::Dispatch;
        SetTimer(t.hwnd, kRepeatTimer, kRepeatMs, nullptr);
        // Keep going only while the pointer stays on the part that was pressed.
        if (CodeAt(t.Now(), t.Along(mouse)) == code) t.Send(code);
        return Step::Handled;
      default:
        return IsMouseMessage(m.message) || IsKeyMessage(m.message) ? Step::Handled
                                                                    : Step::Dispatch;
    }
  });
  KillTimer(t.hwnd, kRepeatTimer);
}

}  // namespace

void Track(HWND hwnd, int bar, POINT screen) {
  frame::Layout l;
  RECT window;
  if (!frame::LayoutOf(hwnd, &l, &window) || (bar != SB_VERT && bar != SB_HORZ)) return;
  Tracker t{hwnd, bar, bar == SB_VERT, UINT(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL)};
  t.barRect = t.vertical ? l.vscroll : l.hscroll;
  t.origin = {window.left, window.top};
  if (frame::Empty(t.barRect)) return;
  Parts p = t.Now();
  int a = t.Along(screen);
  int code = CodeAt(p, a);
  SetCapture(hwnd);
  if (code == SB_THUMBTRACK)
    TrackThumb(t, a - p.thumbStart);
  else
    TrackRepeat(t, code, screen);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) t.Send(SB_ENDSCROLL);
}

}  // namespace win16::user::scrollbar
