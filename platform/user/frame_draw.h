// Drawing primitives of the Windows 3.1 look, shared by the frame, the menus and the scroll
// bars. All rectangles are in the DC's coordinates.
#pragma once
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::frame {

void FillColor(HDC dc, const RECT& r, COLORREF color);
inline void FillSys(HDC dc, const RECT& r, int colorIndex) {
  FillColor(dc, r, GetSysColor(colorIndex));
}
// A one-pixel outline inside `r`.
void Outline(HDC dc, const RECT& r, COLORREF color);
// A push-button face: grey with a white top-left and a two-pixel shadow at the bottom-right;
// pressed, a one-pixel shadow at the top-left only.
void Bevel(HDC dc, const RECT& r, bool pressed);

enum class Arrow { Up, Down, Left, Right };
// A solid triangle of `size` rows (its base 2*size-1 pixels) centred in `r`.
void DrawArrow(HDC dc, const RECT& r, Arrow dir, int size, COLORREF color, int dx = 0, int dy = 0);

}  // namespace win16::user::frame
