#include <map>
#include <string>

#include "user/frame.h"
#include "user/frame_draw.h"
#include "user/frame_layout.h"
#include "user/scrollbar.h"

namespace win16::user::frame {
namespace {

std::map<HWND, bool>& ActiveStates() {
  static std::map<HWND, bool> states;
  return states;
}

void FillRing(HDC dc, const RECT& r, int thickness, COLORREF color) {
  if (thickness <= 0) return;
  FillColor(dc, {r.left, r.top, r.right, r.top + thickness}, color);
  FillColor(dc, {r.left, r.bottom - thickness, r.right, r.bottom}, color);
  FillColor(dc, {r.left, r.top, r.left + thickness, r.bottom}, color);
  FillColor(dc, {r.right - thickness, r.top, r.right, r.bottom}, color);
}

void DrawBorder(HDC dc, const Layout& l, bool active) {
  RECT outer{0, 0, l.width, l.height};
  COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
  int b = l.thickness;
  if (l.border == Border::None) return;
  if (l.border == Border::Thin) {
    Outline(dc, outer, line);
    return;
  }
  int fill = l.border == Border::Sizing ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                        : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  FillRing(dc, {1, 1, l.width - 1, l.height - 1}, b - 2, GetSysColor(fill));
  Outline(dc, outer, line);
  Outline(dc, {b - 1, b - 1, l.width - b + 1, l.height - b + 1}, line);
  if (l.border != Border::Sizing) return;
  // Notches across the sizing frame where its corners end.
  int cx = GetSystemMetrics(SM_CXSIZE) + b, cy = GetSystemMetrics(SM_CYSIZE) + b;
  for (int x : {cx, l.width - cx - 1}) {
    FillColor(dc, {x, 0, x + 1, b}, line);
    FillColor(dc, {x, l.height - b, x + 1, l.height}, line);
  }
  for (int y : {cy, l.height - cy - 1}) {
    FillColor(dc, {0, y, b, y + 1}, line);
    FillColor(dc, {l.width - b, y, l.width, y + 1}, line);
  }
}

void DrawSysBox(HDC dc, const RECT& box, bool open) {
  FillSys(dc, {box.left, box.top, box.right - 1, box.bottom}, COLOR_BTNFACE);
  FillSys(dc, {box.right - 1, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
  // The bar glyph: a white bar outlined in black with a grey shadow.
  int w = 13, h = 4;
  int x = box.left + (box.right - 1 - box.left - w) / 2,
      y = box.top + (box.bottom - box.top - h) / 2;
  FillSys(dc, {x + 1, y + 1, x + w + 1, y + h + 1}, COLOR_BTNSHADOW);
  FillColor(dc, {x, y, x + w, y + h}, RGB(255, 255, 255));
  Outline(dc, {x, y, x + w, y + h}, RGB(0, 0, 0));
  // While its menu is down the box shows inverted.
  if (open)
    PatBlt(dc, box.left, box.top, box.right - 1 - box.left, box.bottom - box.top, DSTINVERT);
}

void DrawCaptionButton(HDC dc, const RECT& box, bool pressed, bool zoomed, bool isMax) {
  FillSys(dc, {box.left, box.top, box.left + 1, box.bottom}, COLOR_WINDOWFRAME);
  RECT face{box.left + 1, box.top, box.right, box.bottom};
  Bevel(dc, face, pressed);
  int d = pressed ? 1 : 0;
  COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
  if (isMax && zoomed) {  // restore: both arrows
    DrawArrow(dc, face, Arrow::Up, 3, glyph, d - 1, d - 3);
    DrawArrow(dc, face, Arrow::Down, 3, glyph, d - 1, d + 2);
  } else {
    DrawArrow(dc, face, isMax ? Arrow::Up : Arrow::Down, 4, glyph, d - 1, d - 1);
  }
}

void DrawCaption(HDC dc, HWND hwnd, const Layout& l, bool active, int pressed) {
  FillSys(dc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  FillSys(dc, {l.caption.left, l.captionLine, l.caption.right, l.captionLine + 1},
          COLOR_WINDOWFRAME);
  if (!Empty(l.sysBox)) DrawSysBox(dc, l.sysBox, pressed == HTSYSMENU);
  bool zoomed = IsZoomed(hwnd);
  if (!Empty(l.minBox)) DrawCaptionButton(dc, l.minBox, pressed == HTREDUCE, zoomed, false);
  if (!Empty(l.maxBox)) DrawCaptionButton(dc, l.maxBox, pressed == HTZOOM, zoomed, true);

  RECT text = l.caption;
  if (!Empty(l.sysBox)) text.left = l.sysBox.right;
  if (!Empty(l.minBox))
    text.right = l.minBox.left;
  else if (!Empty(l.maxBox))
    text.right = l.maxBox.left;
  int len = GetWindowTextLength(hwnd);
  if (len <= 0 || Empty(text)) return;
  std::string title(len + 1, '\0');
  len = GetWindowText(hwnd, title.data(), len + 1);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawText(dc, title.c_str(), len, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

}  // namespace

bool DrawnActive(HWND hwnd) {
  auto it = ActiveStates().find(hwnd);
  return it != ActiveStates().end() ? it->second : GetActiveWindow() == hwnd;
}

void PaintNonClient(HWND hwnd, bool active, int pressed) {
  Layout l;
  if (!LayoutOf(hwnd, &l) || IsIconic(hwnd)) return;
  if (l.border == Border::None && Empty(l.vscroll) && Empty(l.hscroll)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  DrawBorder(dc, l, active);
  if (l.captionLine >= 0) DrawCaption(dc, hwnd, l, active, pressed);
  scrollbar::PaintBars(hwnd, dc, l);
  ReleaseDC(hwnd, dc);
}

void Paint(HWND hwnd) { PaintNonClient(hwnd, DrawnActive(hwnd), 0); }

void PaintActive(HWND hwnd, bool active) {
  if (!IsWindow(hwnd)) return;
  ActiveStates()[hwnd] = active;
  PaintNonClient(hwnd, active, 0);
}

void ForgetActiveState(HWND hwnd) { ActiveStates().erase(hwnd); }

}  // namespace win16::user::frame
