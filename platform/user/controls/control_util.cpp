#include "user/controls/control_util.h"

#include <map>

#include "user/controls/controls.h"

namespace win16::user {

HBRUSH DefaultCtlColor(HDC hdc, int type) {
  if (type == CTLCOLOR_SCROLLBAR) return controls::SysBrush(COLOR_SCROLLBAR);
  // Windows 3.1: controls and dialogs sit on the window colour; push buttons draw their own
  // face and use the brush only around their rounded corners.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  return controls::SysBrush(COLOR_WINDOW);
}

}  // namespace win16::user

namespace win16::user::controls {

HBRUSH SysBrush(int colorIndex) {
  // One brush per colour, kept for the life of the process.
  static std::map<COLORREF, HBRUSH> brushes;
  COLORREF color = GetSysColor(colorIndex);
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}

HBRUSH CtlColor(HWND ctl, HDC hdc, int type) {
  HWND parent = GetParent(ctl);
  HBRUSH brush = 0;
  if (parent) brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, WPARAM(hdc), MAKELPARAM(ctl, type)));
  return brush ? brush : DefaultCtlColor(hdc, type);
}

void FillColor(HDC hdc, int left, int top, int right, int bottom, int colorIndex) {
  RECT r{left, top, right, bottom};
  FillRect(hdc, &r, SysBrush(colorIndex));
}

void Notify(HWND ctl, WORD code) {
  HWND parent = GetParent(ctl);
  if (parent) SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(ctl)), MAKELPARAM(ctl, code));
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  std::string text(size_t(length) + 1, '\0');
  int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(size_t(got > 0 ? got : 0));
  return text;
}

HGDIOBJ UseFont(HDC hdc, HFONT font) {
  return SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
}

int FontHeight(HFONT font) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = UseFont(hdc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

bool HasFocus(HWND hwnd) { return GetFocus() == hwnd; }

}  // namespace win16::user::controls
