// Where the parts of a window's frame lie, in window coordinates (0,0 at the window's top-left
// corner). Shared by the frame's sizing, painting, hit testing and mouse handling.
#pragma once
#include "win16/user.h"

namespace win16::user::frame {

enum class Border { None, Thin, Dialog, Sizing };

struct Layout {
  int width = 0, height = 0;
  Border border = Border::None;
  int thickness = 0;                    // of the outer frame, including its black outline
  RECT caption{};                       // the caption bar's coloured band; empty without WS_CAPTION
  int captionLine = -1;                 // the row of the line under the caption
  RECT sysBox{}, minBox{}, maxBox{};    // empty when absent
  RECT vscroll{}, hscroll{}, corner{};  // the scroll bars, outline included
  RECT client{};
};

Layout ComputeLayout(DWORD style, DWORD exStyle, int width, int height);
// The layout of a live window; false for an invalid handle.
bool LayoutOf(HWND hwnd, Layout* layout, RECT* windowOnScreen = nullptr);

inline bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace win16::user::frame

namespace win16::user::frame {

// Draws the whole non-client area; `pressed` is the caption button being held (HTREDUCE,
// HTZOOM, HTSYSMENU) or 0.
void PaintNonClient(HWND hwnd, bool active, int pressed);
// Whether the frame is drawn active: the last WM_NCACTIVATE state, else the active window.
bool DrawnActive(HWND hwnd);
void ForgetActiveState(HWND hwnd);
// Opens the system menu below the system-menu box and runs it; `clickTime` is the time of the
// press that opened it (0 from the keyboard), so a second press on the box closes the window.
void RunSystemMenu(HWND hwnd, DWORD clickTime);

}  // namespace win16::user::frame
