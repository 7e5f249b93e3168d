#include "user/scrollbar.h"

#include <algorithm>
#include <map>

#include "user/frame.h"
#include "user/frame_draw.h"

namespace win16::user::scrollbar {
namespace {

struct Bars {
  Bar vert, horz;
};

std::map<HWND, Bars>& Table() {
  static std::map<HWND, Bars> table;
  return table;
}

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void RedrawFrame(HWND hwnd) {
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void SetShown(HWND hwnd, int bar, bool show) {
  DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  DWORD want = show ? (style | StyleBit(bar)) : (style & ~StyleBit(bar));
  if (want == style) return;
  SetWindowLong(hwnd, GWL_STYLE, LONG(want));
  RedrawFrame(hwnd);
}

Bar& StateOf(HWND hwnd, int bar) {
  Bars& b = Table()[hwnd];
  return bar == SB_VERT ? b.vert : b.horz;
}

void Forget(HWND hwnd) { Table().erase(hwnd); }

Parts PartsOf(const RECT& r, bool vertical, const Bar& s) {
  Parts p;
  p.vertical = vertical;
  p.start = vertical ? r.top : r.left;
  p.end = vertical ? r.bottom : r.right;
  int len = p.end - p.start;
  p.arrow =
      std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), len / 2);
  int thumb = vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
  // Arrows and thumb share their outlines with their neighbours.
  int track = len - 2 * p.arrow + 2;
  if (s.max <= s.min || track < thumb) {
    p.thumbStart = p.thumbEnd = p.start + p.arrow;
    return p;
  }
  int room = track - thumb;
  int offset = int(int64_t(room) * (s.pos - s.min) / (s.max - s.min));
  p.thumbStart = p.start + p.arrow - 1 + offset;
  p.thumbEnd = p.thumbStart + thumb;
  return p;
}

void PaintBars(HWND hwnd, HDC dc, const frame::Layout& l) {
  if (!frame::Empty(l.vscroll)) PaintBar(dc, l.vscroll, true, StateOf(hwnd, SB_VERT));
  if (!frame::Empty(l.hscroll)) PaintBar(dc, l.hscroll, false, StateOf(hwnd, SB_HORZ));
  if (!frame::Empty(l.corner)) frame::FillSys(dc, l.corner, COLOR_BTNFACE);
}

}  // namespace win16::user::scrollbar

namespace {

using namespace win16::user;

constexpr int kBothBars = 3;

bool ValidBar(HWND hwnd, int bar) { return IsWindow(hwnd) && (bar == SB_VERT || bar == SB_HORZ); }

void Redraw(HWND hwnd) {
  if (IsWindowVisible(hwnd)) frame::Paint(hwnd);
}

}  // namespace

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (!ValidBar(hwnd, bar)) return 0;
  scrollbar::Bar& b = scrollbar::StateOf(hwnd, bar);
  int old = b.pos;
  b.pos = std::clamp(pos, std::min(b.min, b.max), std::max(b.min, b.max));
  if (redraw && b.pos != old) Redraw(hwnd);
  return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
  if (!ValidBar(hwnd, bar)) return 0;
  return scrollbar::StateOf(hwnd, bar).pos;
}

void WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!ValidBar(hwnd, bar)) return;
  scrollbar::Bar& b = scrollbar::StateOf(hwnd, bar);
  b.min = minPos;
  b.max = maxPos;
  b.pos = std::clamp(b.pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
  // An empty range hides the bar; a real one brings it back.
  DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  bool shown = style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
  if (shown != (minPos != maxPos))
    scrollbar::SetShown(hwnd, bar, minPos != maxPos);
  else if (redraw)
    Redraw(hwnd);
}

void WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  int lo = 0, hi = 0;
  if (ValidBar(hwnd, bar)) {
    lo = scrollbar::StateOf(hwnd, bar).min;
    hi = scrollbar::StateOf(hwnd, bar).max;
  }
  if (minPos) *minPos = lo;
  if (maxPos) *maxPos = hi;
}

void WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == kBothBars) {
    ShowScrollBar(hwnd, SB_VERT, show);
    ShowScrollBar(hwnd, SB_HORZ, show);
    return;
  }
  if (ValidBar(hwnd, bar)) scrollbar::SetShown(hwnd, bar, show != FALSE);
}
