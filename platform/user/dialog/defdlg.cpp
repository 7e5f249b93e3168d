// The dialog class: DefDlgProc and the state each dialog carries (its procedure, font, base
// units, default button and the focus it restores when it is activated again).
#include <memory>
#include <unordered_map>

#include "user/controls/control_util.h"
#include "user/controls/controls.h"
#include "user/dialog/dialog.h"

namespace win16::user::dialog {
namespace {

std::unordered_map<HWND, std::unique_ptr<State>> states;

bool ResultIsValue(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_INITDIALOG:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case 0x0039:  // WM_COMPAREITEM
      return true;
  }
  return false;
}

LRESULT EraseBackground(HWND dlg, HDC hdc) {
  HBRUSH brush = HBRUSH(SendMessage(dlg, WM_CTLCOLOR, WPARAM(hdc), MAKELPARAM(dlg, CTLCOLOR_DLG)));
  RECT rc;
  GetClientRect(dlg, &rc);
  FillRect(hdc, &rc, brush ? brush : DefaultCtlColor(hdc, CTLCOLOR_DLG));
  return 1;
}

void RestoreFocus(HWND dlg, State& s) {
  HWND ctl = s.savedFocus && IsWindow(s.savedFocus) && IsChild(dlg, s.savedFocus)
                 ? s.savedFocus
                 : FirstTabItem(dlg);
  if (ctl) SetDlgFocus(dlg, ctl);
}

}  // namespace

// The heavy border sits on the focused push button, else on the default button.
void MarkDefaultButton(HWND dlg, State& s, HWND focus) {
  bool focusIsPush =
      focus && GetParent(focus) == dlg &&
      (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool want = focusIsPush ? c == focus : GetDlgCtrlID(c) == s.defId;
    if ((code & DLGC_DEFPUSHBUTTON) && !want) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if ((code & DLGC_UNDEFPUSHBUTTON) && want) SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
}

namespace {

LRESULT DefaultHandling(HWND dlg, State* s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return EraseBackground(dlg, HDC(wParam));
    case WM_CTLCOLOR: return DefaultCtlColor(HDC(wParam), HIWORD(lParam));
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      return 0;
    }
    case WM_NCDESTROY: {
      auto it = states.find(dlg);
      if (it != states.end()) {
        if (it->second->ownsFont && it->second->font) DeleteObject(it->second->font);
        states.erase(it);
      }
      return DefWindowProc(dlg, message, wParam, lParam);
    }
  }
  if (!s) return DefWindowProc(dlg, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS: RestoreFocus(dlg, *s); return 0;
    case WM_ACTIVATE:
      if (wParam == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dlg, focus)) s->savedFocus = focus;
      } else {
        RestoreFocus(dlg, *s);
      }
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) {
        HWND focus = GetFocus();
        if (focus && IsChild(dlg, focus)) s->savedFocus = focus;
      }
      break;
    case WM_NEXTDLGCTL: {
      HWND ctl = LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
      if (ctl) SetDlgFocus(dlg, ctl);
      return 0;
    }
    case WM_SETFONT: s->font = HFONT(wParam); return 0;
    case WM_GETFONT: return s->font;
    case DM_GETDEFID: return s->defId ? MAKELRESULT(s->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      s->defId = wParam;
      MarkDefaultButton(dlg, *s, GetFocus());
      return TRUE;
  }
  return DefWindowProc(dlg, message, wParam, lParam);
}

std::unique_ptr<State> pending;

}  // namespace

void AttachPending(HWND dlg) {
  if (pending && !states.count(dlg)) states[dlg] = std::move(pending);
}

void SetPending(std::unique_ptr<State> state) { pending = std::move(state); }

State* StateOf(HWND dlg) {
  auto it = states.find(dlg);
  return it == states.end() ? nullptr : it->second.get();
}

HWND DialogOf(HWND ctl) {
  HWND parent = ctl ? GetParent(ctl) : 0;
  return parent && StateOf(parent) ? parent : 0;
}

WNDPROC DialogWndProc() { return DefDlgProc; }

}  // namespace win16::user::dialog

namespace win16::user::controls {

// Focus moved to a control, by any road: remember it, and let the heavy border follow push
// buttons (back to the default button when the focus leaves them).
void NoteFocus(HWND ctl) {
  HWND dlg = dialog::DialogOf(ctl);
  if (!dlg) return;
  dialog::State* s = dialog::StateOf(dlg);
  s->savedFocus = ctl;
  dialog::MarkDefaultButton(dlg, *s, ctl);
}

}  // namespace win16::user::controls

using namespace win16::user::dialog;

LRESULT WINAPI DefDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(dlg)) return 0;
  AttachPending(dlg);
  State* s = StateOf(dlg);
  if (s && s->proc && message != WM_NCDESTROY) {
    BOOL handled = s->proc(dlg, message, wParam, lParam);
    if (handled) {
      if (ResultIsValue(message) || !IsWindow(dlg)) return LRESULT(WORD(handled));
      return GetWindowLong(dlg, DWL_MSGRESULT);
    }
    s = StateOf(dlg);
  }
  return DefaultHandling(dlg, s, message, wParam, lParam);
}
