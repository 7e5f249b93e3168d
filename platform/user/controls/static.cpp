// The "Static" class: text (aligned, wrapped, with & mnemonics), icons, filled rectangles
// and frames. Statics take no input: clicks fall through to the parent.
#include "user/controls/control_util.h"
#include "user/controls/procs.h"
#include "user/icons/icons.h"

namespace win16::user::controls {
namespace {

struct Static {
  HFONT font = 0;
  HICON icon = 0;
};

StateMap<Static> statics;

UINT Kind(HWND hwnd) { return UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x1F); }

UINT TextFormat(HWND hwnd) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  UINT format = DT_EXPANDTABS;
  switch (style & 0x1F) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

// The icon of an SS_ICON static follows its text: a resource of the creating instance, else
// a system icon.
HICON IconNamed(HINSTANCE instance, LPCSTR name) {
  if (!name || (!IS_INTRESOURCE(name) && !*name)) return 0;
  HICON icon = instance ? LoadIcon(instance, name) : 0;
  return icon ? icon : LoadIcon(0, name);
}

HICON SetIcon(HWND hwnd, Static& s, HICON icon) {
  HICON old = s.icon;
  s.icon = icon;
  if (const IconImage* image = GetIconImage(icon))
    SetWindowPos(hwnd, 0, 0, 0, image->width, image->height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

void PaintShape(HDC hdc, const RECT& rc, UINT kind) {
  static const int colors[] = {COLOR_WINDOWFRAME, COLOR_BACKGROUND, COLOR_WINDOW};
  if (kind >= SS_BLACKRECT && kind <= SS_WHITERECT)
    FillRect(hdc, &rc, SysBrush(colors[kind - SS_BLACKRECT]));
  else
    FrameRect(hdc, &rc, SysBrush(colors[kind - SS_BLACKFRAME]));
}

void Paint(HWND hwnd, Static& s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  UINT kind = Kind(hwnd);
  if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
    PaintShape(hdc, rc, kind);
  } else {
    HGDIOBJ oldFont = UseFont(hdc, s.font);
    HBRUSH background = CtlColor(hwnd, hdc, CTLCOLOR_STATIC);
    FillRect(hdc, &rc, background);
    if (kind == SS_ICON) {
      if (s.icon) DrawIcon(hdc, 0, 0, s.icon);
    } else {
      std::string text = WindowText(hwnd);
      SetBkMode(hdc, TRANSPARENT);
      if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
      DrawText(hdc, text.c_str(), -1, &rc, TextFormat(hwnd));
    }
    SelectObject(hdc, oldFont);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Static* s = statics.Get(hwnd);
  if (message == WM_NCCREATE) s = statics.Create(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: statics.Erase(hwnd); break;
    case WM_CREATE:
      if (Kind(hwnd) == SS_ICON) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetIcon(hwnd, *s, IconNamed(cs->hInstance, cs->lpszName));
      }
      return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      s->font = HFONT(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return s->font;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: return SetIcon(hwnd, *s, HICON(wParam));
    case STM_GETICON: return s->icon;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC StaticWndProc() { return StaticProc; }

}  // namespace win16::user::controls
