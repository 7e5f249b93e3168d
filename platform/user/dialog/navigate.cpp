// The dialog keyboard: Tab and Shift+Tab through tab stops, arrows within groups, mnemonics,
// Enter for the default (or focused) push button and Esc for Cancel.
#include <cctype>
#include <vector>

#include "user/controls/control_util.h"
#include "user/dialog/dialog.h"

namespace win16::user::dialog {
namespace {

std::vector<HWND> Children(HWND dlg) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

LONG Style(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }
// The styles decide, not visibility on screen: the dialog itself may still be hidden.
bool Usable(HWND hwnd) { return (Style(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
LRESULT DlgCode(HWND ctl, MSG* msg = nullptr) {
  return ctl ? SendMessage(ctl, WM_GETDLGCODE, 0, LPARAM(msg)) : 0;
}

int IndexOf(const std::vector<HWND>& v, HWND hwnd) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == hwnd) return int(i);
  return -1;
}

// The character after the single "&" of a control's text, lower-cased; 0 when none.
int Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::tolower(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

bool PressMnemonic(HWND dlg, HWND focus, int ch) {
  std::vector<HWND> kids = Children(dlg);
  int n = int(kids.size()), start = IndexOf(kids, focus);
  ch = std::tolower(ch);
  for (int i = 1; i <= n; ++i) {
    HWND c = kids[size_t((start + i + n) % n)];
    if (!Usable(c) || Mnemonic(controls::WindowText(c)) != ch) continue;
    LRESULT code = DlgCode(c);
    if (code & DLGC_STATIC) {
      // A label names the control that follows it.
      HWND next = GetNextDlgTabItem(dlg, c, FALSE);
      if (next) SetDlgFocus(dlg, next);
    } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(c, controls::kMsgClick, 0, 0);
    } else if (code & DLGC_BUTTON) {
      SetDlgFocus(dlg, c);
      SendMessage(c, controls::kMsgClick, 0, 0);
    } else {
      SetDlgFocus(dlg, c);
    }
    return true;
  }
  return false;
}

void Command(HWND dlg, int id, HWND button) {
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dlg, WM_COMMAND, WPARAM(id), MAKELPARAM(button, BN_CLICKED));
}

void Enter(HWND dlg, HWND focus, LRESULT code) {
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    Command(dlg, GetDlgCtrlID(focus), focus);
    return;
  }
  DWORD def = DWORD(SendMessage(dlg, DM_GETDEFID, 0, 0));
  int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  Command(dlg, id, GetDlgItem(dlg, id));
}

bool KeyDown(HWND dlg, HWND focus, LRESULT code, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (vk) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      if (HWND next = GetNextDlgTabItem(dlg, focus, shift)) SetDlgFocus(dlg, next);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      HWND next = GetNextDlgGroupItem(dlg, focus, vk == VK_LEFT || vk == VK_UP);
      if (!next || next == focus) return true;
      SetDlgFocus(dlg, next);
      if ((DlgCode(next) & DLGC_RADIOBUTTON) && (Style(next) & 0x0F) == BS_AUTORADIOBUTTON)
        SendMessage(next, controls::kMsgClick, 0, 0);
      return true;
    }
    case VK_RETURN:
    case VK_EXECUTE:
      if (code & DLGC_WANTALLKEYS) return false;
      Enter(dlg, focus, code);
      return true;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) return false;
      Command(dlg, IDCANCEL, GetDlgItem(dlg, IDCANCEL));
      return true;
  }
  return false;
}

}  // namespace

HWND FirstTabItem(HWND dlg) {
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((Style(c) & WS_TABSTOP) && Usable(c)) return c;
  return 0;
}

void SetDlgFocus(HWND dlg, HWND ctl) {
  (void)dlg;
  if (DlgCode(ctl) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SetFocus(ctl);
}

}  // namespace win16::user::dialog

using namespace win16::user::dialog;

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!IsWindow(dlg)) return 0;
  std::vector<HWND> kids = Children(dlg);
  int n = int(kids.size());
  if (n == 0) return 0;
  int start = IndexOf(kids, ctl);
  if (start < 0) start = previous ? 0 : n - 1;
  for (int i = 1; i <= n; ++i) {
    HWND c = kids[size_t(((start + (previous ? -i : i)) % n + n) % n)];
    if ((Style(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return ctl;
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!IsWindow(dlg)) return 0;
  std::vector<HWND> kids = Children(dlg);
  int at = IndexOf(kids, ctl);
  if (at < 0) return 0;
  int first = at, last = at;
  while (first > 0 && !(Style(kids[size_t(first)]) & WS_GROUP)) --first;
  while (last + 1 < int(kids.size()) && !(Style(kids[size_t(last + 1)]) & WS_GROUP)) ++last;
  int n = last - first + 1;
  for (int i = 1; i < n; ++i) {
    int k = ((at - first + (previous ? -i : i)) % n + n) % n;
    HWND c = kids[size_t(first + k)];
    if (Usable(c)) return c;
  }
  return ctl;
}

BOOL WINAPI IsDialogMessage(HWND dlg, MSG* msg) {
  if (!msg || !IsWindow(dlg)) return FALSE;
  if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
  UINT m = msg->message;
  if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
    HWND focus = GetFocus();
    if (focus && !IsChild(dlg, focus)) focus = 0;
    LRESULT code = DlgCode(focus, msg);
    if (!(code & DLGC_WANTMESSAGE)) {
      if (m == WM_KEYDOWN && KeyDown(dlg, focus, code, msg->wParam)) return TRUE;
      if (m == WM_CHAR && !(code & DLGC_WANTCHARS)) {
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B) return TRUE;
        if (PressMnemonic(dlg, focus, msg->wParam)) return TRUE;
      }
      if (m == WM_SYSCHAR && PressMnemonic(dlg, focus, msg->wParam)) return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
