#include <initializer_list>

#include "user/frame_draw.h"
#include "user/scrollbar.h"

namespace win16::user::scrollbar {

void PaintBar(HDC dc, const RECT& r, bool vertical, const Bar& s) {
  using frame::Arrow;
  Parts p = PartsOf(r, vertical, s);
  COLORREF line = GetSysColor(COLOR_WINDOWFRAME), glyph = GetSysColor(COLOR_BTNTEXT);
  // Along the axis `a0..a1`, across the bar's full width.
  auto span = [&](int a0, int a1) {
    return vertical ? RECT{r.left, a0, r.right, a1} : RECT{a0, r.top, a1, r.bottom};
  };
  frame::FillSys(dc, r, COLOR_SCROLLBAR);
  frame::Outline(dc, r, line);
  RECT first = span(p.start, p.start + p.arrow), last = span(p.end - p.arrow, p.end);
  for (const RECT& button : {first, last}) {
    frame::Outline(dc, button, line);
    frame::Bevel(dc, {button.left + 1, button.top + 1, button.right - 1, button.bottom - 1}, false);
  }
  bool hasRange = s.max > s.min;
  COLORREF arrowColor = hasRange ? glyph : GetSysColor(COLOR_GRAYTEXT);
  frame::DrawArrow(dc, first, vertical ? Arrow::Up : Arrow::Left, 4, arrowColor, -1, -1);
  frame::DrawArrow(dc, last, vertical ? Arrow::Down : Arrow::Right, 4, arrowColor, -1, -1);
  if (p.thumbEnd > p.thumbStart) {
    RECT thumb = span(p.thumbStart, p.thumbEnd);
    frame::Outline(dc, thumb, line);
    frame::Bevel(dc, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1}, false);
  }
}

}  // namespace win16::user::scrollbar
