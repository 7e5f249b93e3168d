// The standard scroll bars of a window (WS_VSCROLL, WS_HSCROLL): their state, drawing and
// mouse tracking. The bars live in the frame; their positions come from frame::Layout.
#pragma once
#include "user/frame_layout.h"

namespace win16::user::scrollbar {

struct Bar {
  int min = 0, max = 100, pos = 0;
};

// The bar's state (SB_VERT or SB_HORZ), created with the defaults on first use.
Bar& StateOf(HWND hwnd, int bar);
void PaintBars(HWND hwnd, HDC windowDC, const frame::Layout& l);
// SC_VSCROLL / SC_HSCROLL: a press at `screen` on the bar; tracks it until the button is released.
void Track(HWND hwnd, int bar, POINT screen);
void Forget(HWND hwnd);
// Sets or clears WS_VSCROLL / WS_HSCROLL and recomputes the frame.
void SetShown(HWND hwnd, int bar, bool show);
void PaintBar(HDC dc, const RECT& bar, bool vertical, const Bar& state);

// The parts of a bar along its axis, in window coordinates.
struct Parts {
  bool vertical = true;
  int start = 0, end = 0;            // the bar's extent along its axis, outline included
  int arrow = 0;                     // the length of each arrow button
  int thumbStart = 0, thumbEnd = 0;  // thumbEnd == thumbStart: no thumb (too short or no range)
};
Parts PartsOf(const RECT& bar, bool vertical, const Bar& state);

}  // namespace win16::user::scrollbar
