// The non-client area and menus, as DefWindowProc uses them: frames, the caption, the
// system-menu box, the minimize and maximize buttons, standard scroll bars, the move and size
// loops, popup menus and the system menu. Written against the public API and GDI.
#pragma once
#include "win16/wintypes.h"

namespace win16::user::frame {

// WM_NCCALCSIZE: the client rectangle of a window with this style and window rectangle.
void CalcClientRect(DWORD style, DWORD exStyle, const RECT& window, RECT* client);
// WM_NCPAINT and WM_NCACTIVATE: draws the frame, caption and scroll bars.
void Paint(HWND hwnd);
// WM_NCACTIVATE: draws the frame active or inactive and remembers that state for later
// WM_NCPAINTs (until then the frame follows GetActiveWindow).
void PaintActive(HWND hwnd, bool active);
// WM_NCHITTEST at a screen point.
LRESULT HitTest(HWND hwnd, POINT screen);
// WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN...: the caption buttons, the
// system-menu box, starting a move or size.
LRESULT NcMouse(HWND hwnd, UINT message, WPARAM hit, POINT screen);
// WM_SYSCOMMAND for SC_MOVE, SC_SIZE, SC_KEYMENU, SC_MOUSEMENU and the scroll commands
// (the rest is handled by DefWindowProc itself).
LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam);
// The window is going away: free its system menu and scroll state.
void Forget(HWND hwnd);

}  // namespace win16::user::frame
