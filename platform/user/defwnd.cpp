// DefWindowProc: Windows' default handling of each message. The non-client area belongs to
// the frame module; everything else is here, one small handler per message.
#include <cstring>

#include "drivers/display.h"
#include "user/controls/controls.h"
#include "user/frame.h"
#include "user/hooks.h"
#include "user/icons/icons.h"
#include "user/paint.h"
#include "user/syscolors.h"
#include "user/winpos.h"

namespace win16::user {

namespace {

constexpr LRESULT kMouseActivate = 1;  // MA_ACTIVATE

POINT PointOf(LPARAM lParam) { return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))}; }

HWND TopOrSelf(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  return top ? top : hwnd;
}

LRESULT OnNcCalcSize(Window& w, RECT* rect) {
  if (!rect || (w.style & WS_MINIMIZE)) return 0;
  RECT window = *rect;
  frame::CalcClientRect(w.style, w.exStyle, window, rect);
  return 0;
}

LRESULT OnEraseBackground(Window& w, HDC hdc) {
  HBRUSH brush = w.cls ? w.cls->background : 0;
  if (!brush || !hdc) return 0;
  // Class brushes 1..21 stand for system colour index + 1.
  if (brush <= COLOR_BTNHIGHLIGHT + 1) brush = SysColorBrush(brush - 1);
  RECT r{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
  FillRect(hdc, &r, brush);
  return 1;
}

LRESULT OnSetRedraw(Window& w, bool on) {
  // Windows keeps redraw in the visible bit; the host window stays as it is.
  w.redraw = on;
  if (on) {
    w.style |= WS_VISIBLE;
    MarkSurfaceDirty(w.hwnd);
  } else {
    w.style &= ~WS_VISIBLE;
  }
  return 0;
}

LRESULT OnSetText(Window& w, LPCSTR text) {
  w.text = text ? text : "";
  if (!w.parent && w.host) drv::Display().set_title(w.host, w.text.c_str());
  if ((w.style & WS_CAPTION) == WS_CAPTION) frame::Paint(w.hwnd);
  return TRUE;
}

LRESULT OnGetText(const Window& w, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  size_t n = std::min<size_t>(w.text.size(), size_t(size) - 1);
  memcpy(buffer, w.text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (CallHook(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam)) return 0;
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      if (w->cls && (w->cls->style & CS_NOCLOSE)) return 0;
      return SendMessage(hwnd, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
  }
  return frame::SysCommand(hwnd, wParam, lParam);
}

LRESULT OnSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
  bool alt = (lParam & (1L << 29)) != 0;
  if (!alt) return 0;
  if (vk == VK_F1 + 3) return SendMessage(TopOrSelf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
  if (vk == VK_SPACE) return SendMessage(TopOrSelf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  return 0;
}

LRESULT OnSetCursor(Window& w, HWND target, LPARAM lParam) {
  // A child asks its parent first, so a parent can take over its children's cursor.
  if (w.IsChild())
    if (Window* p = FindWindowRecord(w.parent); p && SendLocal(*p, WM_SETCURSOR, target, lParam))
      return TRUE;
  int hit = int16_t(LOWORD(lParam));
  HCURSOR cursor = 0;
  switch (hit) {
    case HTCLIENT: cursor = w.cls ? w.cls->cursor : 0; break;
    case HTLEFT:
    case HTRIGHT: cursor = kSystemCursorBase + HCURSOR(drv::CursorShape::SizeWE); break;
    case HTTOP:
    case HTBOTTOM: cursor = kSystemCursorBase + HCURSOR(drv::CursorShape::SizeNS); break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = kSystemCursorBase + HCURSOR(drv::CursorShape::SizeNWSE); break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = kSystemCursorBase + HCURSOR(drv::CursorShape::SizeNESW); break;
    case HTERROR: return FALSE;
    default: cursor = kSystemCursorBase + HCURSOR(drv::CursorShape::Arrow); break;
  }
  if (!cursor) return FALSE;
  SetCursor(cursor);
  return TRUE;
}

LRESULT OnMouseActivate(Window& w, WPARAM top, LPARAM lParam) {
  if (w.IsChild())
    if (Window* p = FindWindowRecord(w.parent))
      if (LRESULT r = SendLocal(*p, WM_MOUSEACTIVATE, top, lParam)) return r;
  return kMouseActivate;
}

LRESULT OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: return OnNcCalcSize(*w, reinterpret_cast<RECT*>(lParam));
    case WM_NCPAINT: frame::Paint(hwnd); return 0;
    case WM_NCACTIVATE: frame::PaintActive(hwnd, wParam != 0); return TRUE;
    case WM_NCHITTEST: return frame::HitTest(hwnd, PointOf(lParam));
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_NCMBUTTONDBLCLK: return frame::NcMouse(hwnd, message, wParam, PointOf(lParam));
    case WM_NCDESTROY: return 0;
    case WM_PAINT:
    case WM_PAINTICON: return OnPaint(hwnd);
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return OnEraseBackground(*w, HDC(wParam));
    case WM_SETREDRAW: return OnSetRedraw(*w, wParam != 0);
    case WM_SETTEXT: return OnSetText(*w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return OnGetText(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(hwnd, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_F10) return SendMessage(TopOrSelf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_CTLCOLOR: return LRESULT(DefaultCtlColor(HDC(wParam), HIWORD(lParam)));
    case WM_SETCURSOR: return OnSetCursor(*w, wParam, lParam);
    case WM_MOUSEACTIVATE: return OnMouseActivate(*w, wParam, lParam);
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE && !HIWORD(lParam)) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOSIZE))
        SendLocal(*w, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                  MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      if (!(wp->flags & SWP_NOMOVE) && (w = FindWindowRecord(hwnd)))
        SendLocal(*w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
      return 0;
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_QUERYDRAGICON: return w->cls ? w->cls->icon : 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
  }
  return 0;
}
