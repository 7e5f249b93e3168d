// The "Button" class: push buttons (the default one with its heavy border), check boxes,
// radio buttons and group boxes, drawn in the Windows 3.1 look.
#include "user/controls/procs.h"

#include "user/controls/control_util.h"

namespace win16::user::controls {
namespace {

struct Button {
  HFONT font = 0;
  UINT check = BST_UNCHECKED;
  bool pressed = false;   // drawn pushed in (BM_SETSTATE)
  bool tracking = false;  // the mouse button went down on it
  bool spaceDown = false;
};

StateMap<Button> buttons;

UINT Kind(HWND hwnd) { return UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x0F); }
bool IsPush(UINT kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(UINT kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void SetPressed(HWND hwnd, Button& b, bool pressed) {
  if (b.pressed == pressed) return;
  b.pressed = pressed;
  Redraw(hwnd);
}

void SetCheck(HWND hwnd, Button& b, UINT check) {
  if (b.check == check) return;
  b.check = check;
  Redraw(hwnd);
}

// An automatic radio button clears the others of its group when it is checked.
void CheckInGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  HWND first = hwnd;
  while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (GetWindowLong(w, GWL_STYLE) & WS_GROUP)) break;
    if (w != hwnd && GetParent(w) == parent && buttons.Get(w) && Kind(w) == BS_AUTORADIOBUTTON)
      SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void Click(HWND hwnd, Button& b) {
  switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, b, b.check ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTO3STATE: SetCheck(hwnd, b, (b.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(hwnd); break;
  }
  Notify(hwnd, BN_CLICKED);
}

void PaintPush(HWND hwnd, Button& b, HDC hdc, const RECT& rc, HBRUSH background) {
  bool isDefault = Kind(hwnd) == BS_DEFPUSHBUTTON;
  FillRect(hdc, &rc, background);
  int l = rc.left, t = rc.top, r = rc.right, bt = rc.bottom;
  // A black outline with its corner pixels left out, doubled for the default button.
  FillColor(hdc, l + 1, t, r - 1, t + 1, COLOR_WINDOWFRAME);
  FillColor(hdc, l + 1, bt - 1, r - 1, bt, COLOR_WINDOWFRAME);
  FillColor(hdc, l, t + 1, l + 1, bt - 1, COLOR_WINDOWFRAME);
  FillColor(hdc, r - 1, t + 1, r, bt - 1, COLOR_WINDOWFRAME);
  int edge = 1;
  if (isDefault) {
    RECT inner{l + 1, t + 1, r - 1, bt - 1};
    FrameRect(hdc, &inner, SysBrush(COLOR_WINDOWFRAME));
    edge = 2;
  }
  l += edge, t += edge, r -= edge, bt -= edge;
  FillColor(hdc, l, t, r, bt, COLOR_BTNFACE);
  if (b.pressed) {
    FillColor(hdc, l, t, r, t + 1, COLOR_BTNSHADOW);
    FillColor(hdc, l, t, l + 1, bt, COLOR_BTNSHADOW);
  } else {
    FillColor(hdc, l, t, r - 1, t + 2, COLOR_BTNHIGHLIGHT);
    FillColor(hdc, l, t, l + 2, bt - 1, COLOR_BTNHIGHLIGHT);
    FillColor(hdc, l + 1, bt - 2, r, bt, COLOR_BTNSHADOW);
    FillColor(hdc, r - 2, t + 1, r, bt, COLOR_BTNSHADOW);
  }
  std::string text = WindowText(hwnd);
  RECT textRect{l, t, r, bt};
  if (b.pressed) OffsetRect(&textRect, 1, 1);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (HasFocus(hwnd) && !text.empty()) {
    RECT measure = textRect;
    DrawText(hdc, text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    int w = measure.right - measure.left, h = measure.bottom - measure.top;
    int cx = (textRect.left + textRect.right) / 2, cy = (textRect.top + textRect.bottom) / 2;
    RECT focus{cx - w / 2 - 2, cy - h / 2, cx - w / 2 + w + 2, cy - h / 2 + h};
    DrawFocusRect(hdc, &focus);
  }
}

// The box or circle of a check box or radio button, 13 pixels square.
constexpr int kMark = 13;

void PaintMark(HWND hwnd, Button& b, HDC hdc, RECT box) {
  UINT kind = Kind(hwnd);
  if (IsRadio(kind)) {
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, SysBrush(COLOR_WINDOW));
    Ellipse(hdc, box.left, box.top, box.right - 1, box.bottom - 1);
    if (b.pressed) Ellipse(hdc, box.left + 1, box.top + 1, box.right - 2, box.bottom - 2);
    if (b.check) {
      SelectObject(hdc, GetStockObject(BLACK_BRUSH));
      Ellipse(hdc, box.left + 3, box.top + 3, box.right - 4, box.bottom - 4);
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    return;
  }
  FillRect(hdc, &box, SysBrush(b.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
  FrameRect(hdc, &box, SysBrush(COLOR_WINDOWFRAME));
  if (b.pressed) {
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    FrameRect(hdc, &inner, SysBrush(COLOR_WINDOWFRAME));
  }
  if (b.check == BST_CHECKED) {
    // The Windows 3.1 cross.
    for (int i = 2; i < kMark - 2; ++i) {
      FillColor(hdc, box.left + i, box.top + i, box.left + i + 1, box.top + i + 1,
                COLOR_WINDOWFRAME);
      FillColor(hdc, box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1,
                COLOR_WINDOWFRAME);
    }
  }
}

void PaintCheck(HWND hwnd, Button& b, HDC hdc, const RECT& rc, HBRUSH background) {
  FillRect(hdc, &rc, background);
  bool leftText = GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT;
  int top = rc.top + (rc.bottom - rc.top - kMark) / 2;
  RECT box = leftText ? RECT{rc.right - kMark, top, rc.right, top + kMark}
                      : RECT{rc.left, top, rc.left + kMark, top + kMark};
  PaintMark(hwnd, b, hdc, box);
  RECT textRect = leftText ? RECT{rc.left, rc.top, box.left - 4, rc.bottom}
                           : RECT{box.right + 4, rc.top, rc.right, rc.bottom};
  std::string text = WindowText(hwnd);
  SetBkMode(hdc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (HasFocus(hwnd) && !text.empty()) {
    RECT measure = textRect;
    DrawText(hdc, text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    int h = measure.bottom - measure.top;
    int cy = (textRect.top + textRect.bottom) / 2;
    RECT focus{measure.left - 1, cy - h / 2 - 1, measure.right + 1, cy - h / 2 + h + 1};
    DrawFocusRect(hdc, &focus);
  }
}

void PaintGroup(HWND hwnd, HDC hdc, const RECT& rc, HBRUSH background) {
  FillRect(hdc, &rc, background);
  std::string text = WindowText(hwnd);
  RECT measure{rc.left + 8, rc.top, rc.right - 8, rc.bottom};
  DrawText(hdc, text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
  int half = (measure.bottom - measure.top) / 2;
  RECT frame{rc.left, rc.top + half, rc.right, rc.bottom};
  FrameRect(hdc, &frame, SysBrush(COLOR_WINDOWFRAME));
  if (text.empty()) return;
  RECT label{measure.left - 2, measure.top, measure.right + 2, measure.bottom};
  FillRect(hdc, &label, background);
  SetBkMode(hdc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), -1, &measure, DT_LEFT | DT_SINGLELINE);
}

void Paint(HWND hwnd, Button& b) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  HGDIOBJ oldFont = UseFont(hdc, b.font);
  HBRUSH background = CtlColor(hwnd, hdc, CTLCOLOR_BTN);
  UINT kind = Kind(hwnd);
  if (IsPush(kind))
    PaintPush(hwnd, b, hdc, rc, background);
  else if (kind == BS_GROUPBOX)
    PaintGroup(hwnd, hdc, rc, background);
  else
    PaintCheck(hwnd, b, hdc, rc, background);
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

LRESULT DlgCode(HWND hwnd) {
  UINT kind = Kind(hwnd);
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

LRESULT MouseDown(HWND hwnd, Button& b) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  SetCapture(hwnd);
  b.tracking = true;
  SetPressed(hwnd, b, true);
  return 0;
}

LRESULT MouseMove(HWND hwnd, Button& b, LPARAM lParam) {
  if (!b.tracking) return 0;
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT pt{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  SetPressed(hwnd, b, PtInRect(&rc, pt));
  return 0;
}

LRESULT MouseUp(HWND hwnd, Button& b) {
  if (!b.tracking) return 0;
  b.tracking = false;
  bool clicked = b.pressed;
  SetPressed(hwnd, b, false);
  ReleaseCapture();
  if (clicked) Click(hwnd, b);
  return 0;
}

LRESULT Key(HWND hwnd, Button& b, UINT message, WPARAM vk) {
  if (vk != VK_SPACE) return 0;
  if (message == WM_KEYDOWN) {
    b.spaceDown = true;
    SetPressed(hwnd, b, true);
  } else if (b.spaceDown) {
    b.spaceDown = false;
    SetPressed(hwnd, b, false);
    Click(hwnd, b);
  }
  return 0;
}

LRESULT SetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
  LONG old = GetWindowLong(hwnd, GWL_STYLE);
  SetWindowLong(hwnd, GWL_STYLE, (old & ~0x0FL) | (style & 0x0F));
  if (redraw) Redraw(hwnd);
  return 0;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Button* b = buttons.Get(hwnd);
  if (message == WM_NCCREATE) b = buttons.Create(hwnd);
  if (!b) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: buttons.Erase(hwnd); break;
    case WM_PAINT: Paint(hwnd, *b); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DlgCode(hwnd);
    case WM_NCHITTEST:
      if (Kind(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFONT:
      b->font = HFONT(wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return b->font;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_SETFOCUS:
      Redraw(hwnd);
      NoteFocus(hwnd);
      return 0;
    case WM_KILLFOCUS:
      if (b->spaceDown || b->tracking) {
        b->spaceDown = b->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        b->pressed = false;
      }
      Redraw(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return MouseDown(hwnd, *b);
    case WM_MOUSEMOVE: return MouseMove(hwnd, *b, lParam);
    case WM_LBUTTONUP: return MouseUp(hwnd, *b);
    case WM_KEYDOWN:
    case WM_KEYUP: return Key(hwnd, *b, message, wParam);
    case BM_GETCHECK: return b->check;
    case BM_SETCHECK:
      if (IsCheck(Kind(hwnd)) || IsRadio(Kind(hwnd))) SetCheck(hwnd, *b, wParam > 2 ? 1 : wParam);
      return 0;
    case BM_GETSTATE: return b->check | (b->pressed ? 4 : 0) | (HasFocus(hwnd) ? 8 : 0);
    case BM_SETSTATE: SetPressed(hwnd, *b, wParam != 0); return 0;
    case BM_SETSTYLE: return SetStyle(hwnd, wParam, lParam);
    case kMsgClick: Click(hwnd, *b); return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC ButtonWndProc() { return ButtonProc; }

}  // namespace win16::user::controls
