#include "user/frame.h"
#include "user/frame_layout.h"

namespace win16::user::frame {
namespace {

// On a sizing frame the corners reach along each edge as far as a caption button is wide.
LRESULT SizingHit(const Layout& l, int x, int y) {
  int b = l.thickness;
  int cx = GetSystemMetrics(SM_CXSIZE) + b, cy = GetSystemMetrics(SM_CYSIZE) + b;
  bool left = x < (y < b || y >= l.height - b ? cx : b);
  bool right = x >= l.width - (y < b || y >= l.height - b ? cx : b);
  bool top = y < (x < b || x >= l.width - b ? cy : b);
  bool bottom = y >= l.height - (x < b || x >= l.width - b ? cy : b);
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTNOWHERE;
}

}  // namespace

LRESULT HitTest(HWND hwnd, POINT screen) {
  Layout l;
  RECT r;
  if (!LayoutOf(hwnd, &l, &r)) return HTERROR;
  int x = screen.x - r.left, y = screen.y - r.top;
  if (x < 0 || y < 0 || x >= l.width || y >= l.height) return HTNOWHERE;
  if (IsIconic(hwnd)) return HTCAPTION;
  if (Contains(l.client, x, y)) return HTCLIENT;
  if (Contains(l.vscroll, x, y)) return HTVSCROLL;
  if (Contains(l.hscroll, x, y)) return HTHSCROLL;
  if (Contains(l.corner, x, y)) return HTNOWHERE;
  if (Contains(l.sysBox, x, y)) return HTSYSMENU;
  if (Contains(l.minBox, x, y)) return HTREDUCE;
  if (Contains(l.maxBox, x, y)) return HTZOOM;
  if (l.captionLine >= 0 && y >= l.caption.top && y <= l.captionLine && x >= l.caption.left &&
      x < l.caption.right)
    return HTCAPTION;
  if (l.border == Border::Sizing && !IsZoomed(hwnd)) {
    LRESULT hit = SizingHit(l, x, y);
    if (hit != HTNOWHERE) return hit;
  }
  return HTBORDER;
}

}  // namespace win16::user::frame
