// Making dialogs from templates: the font and its base units, pixels from dialog units, the
// controls, WM_INITDIALOG and its focus; the modal loop of DialogBox and EndDialog.
#include <cstdlib>

#include "user/dialog/dialog.h"
#include "user/frame.h"
#include "win16/kernel.h"

namespace win16::user::dialog {
HFONT CreateTemplateFont(const DialogTemplate& t) {
  if (!(t.style & DS_SETFONT) || t.pointSize <= 0) return 0;
  HDC screen = CreateCompatibleDC(0);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) DeleteDC(screen);
  if (dpi <= 0) dpi = 96;
  int height = -(t.pointSize * dpi + 36) / 72;
  // Windows 3.1 draws dialog text in the bold weight of the template's face.
  return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
}

namespace {

// Position and size each scaled and rounded on their own, as Windows does (MulDiv).
RECT ToPixels(const BaseUnits& u, int x, int y, int cx, int cy) {
  int left = ScaleUnits(x, u.x, 4), top = ScaleUnits(y, u.y, 8);
  return RECT{left, top, left + ScaleUnits(cx, u.x, 4), top + ScaleUnits(cy, u.y, 8)};
}

// The window rectangle around a client rectangle for this style.
RECT AroundClient(DWORD style, DWORD exStyle, RECT client) {
  RECT probe{0, 0, 1000, 1000}, inner;
  frame::CalcClientRect(style, exStyle, probe, &inner);
  return RECT{client.left - inner.left, client.top - inner.top,
              client.right + (probe.right - inner.right),
              client.bottom + (probe.bottom - inner.bottom)};
}

void KeepOnScreen(RECT* r) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int dx = 0, dy = 0;
  if (r->right > sw) dx = sw - r->right;
  if (r->left + dx < 0) dx = -r->left;
  if (r->bottom > sh) dy = sh - r->bottom;
  if (r->top + dy < 0) dy = -r->top;
  OffsetRect(r, dx, dy);
}

void CreateControls(HWND dlg, HINSTANCE instance, const DialogTemplate& t, State& s) {
  HWND previous = 0;
  for (const ItemTemplate& item : t.items) {
    RECT r = t.inPixels ? RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}
                        : ToPixels(s.units, item.x, item.y, item.cx, item.cy);
    void* data = item.data.empty() ? nullptr : const_cast<uint8_t*>(item.data.data());
    HWND ctl =
        CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(),
                       item.text.c_str(), item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, dlg, HMENU(item.id), instance, data);
    // A control of an unknown class is left out; the rest of the dialog still works.
    if (!ctl) continue;
    // Template order is the Z order, which is the tab order.
    SetWindowPos(ctl, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    previous = ctl;
    if (s.font) SendMessage(ctl, WM_SETFONT, WPARAM(s.font), 0);
    if (!s.defId && (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) s.defId = item.id;
  }
}

}  // namespace

int ScaleUnits(int value, int unit, int per) {
  int64_t scaled = int64_t(value) * unit;
  return int(scaled >= 0 ? (scaled + per / 2) / per : -((-scaled + per / 2) / per));
}

// Windows 3.1 measures dialog units in the font's average character width and its height.
// (Later versions average the 52 letters instead, which for the bold MS Sans Serif 8 of
// Windows 3.1 dialogs gives 7 pixels rather than 6.)
BaseUnits UnitsOfFont(HFONT font) {
  BaseUnits u;
  HDC hdc = CreateCompatibleDC(0);
  if (!hdc) return u;
  HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  if (tm.tmAveCharWidth > 0) u.x = tm.tmAveCharWidth;
  if (tm.tmHeight > 0) u.y = tm.tmHeight;
  return u;
}

BaseUnits SystemUnits() {
  static BaseUnits units = UnitsOfFont(0);
  return units;
}

HWND ModalOwner(HWND parent) {
  while (parent && (GetWindowLong(parent, GWL_STYLE) & WS_CHILD)) parent = GetParent(parent);
  return parent;
}

HWND Create(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
            bool modal) {
  auto state = std::make_unique<State>();
  state->proc = proc;
  state->modal = modal;
  state->font = CreateTemplateFont(t);
  state->ownsFont = state->font != 0;
  state->units = state->font ? UnitsOfFont(state->font) : SystemUnits();

  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  RECT client = t.inPixels ? RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}
                           : ToPixels(state->units, t.x, t.y, t.cx, t.cy);
  RECT r = AroundClient(style, exStyle, client);
  if (!(style & WS_CHILD) && !t.inPixels) {
    if (parent && !(t.style & DS_ABSALIGN)) {
      POINT origin{0, 0};
      ClientToScreen(parent, &origin);
      OffsetRect(&r, origin.x, origin.y);
    }
    KeepOnScreen(&r);
  }
  const char* className = t.className.empty() ? kClassName : t.className.c_str();
  State* s = state.get();
  HFONT font = state->font;
  SetPending(std::move(state));
  // FIXME: a template's menu is not loaded yet (there is no LoadMenu).
  HWND dlg = CreateWindowEx(exStyle, className, t.caption.c_str(), style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, parent, 0, instance, nullptr);
  if (!dlg) {
    SetPending(nullptr);
    if (font) DeleteObject(font);
    return 0;
  }
  AttachPending(dlg);
  if (StateOf(dlg) != s) {  // a class of its own that never reached DefDlgProc
    DestroyWindow(dlg);
    return 0;
  }
  if (s->font) SendMessage(dlg, WM_SETFONT, WPARAM(s->font), 0);
  CreateControls(dlg, instance, t, *s);
  HWND first = FirstTabItem(dlg);
  LRESULT focusFirst = SendMessage(dlg, WM_INITDIALOG, WPARAM(first), param);
  if (!IsWindow(dlg)) return 0;
  if (focusFirst && first) SetDlgFocus(dlg, first);
  if ((t.style & WS_VISIBLE) && !modal) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    UpdateWindow(dlg);
  }
  return dlg;
}

int RunModal(HWND dlg, HWND owner) {
  bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  State* s = StateOf(dlg);
  if (s && !s->ended) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    UpdateWindow(dlg);
  }
  MSG msg;
  while ((s = StateOf(dlg)) && !s->ended) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(int(msg.wParam));  // the outer loop must see it too
      break;
    }
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  s = StateOf(dlg);
  int result = s && s->ended ? s->result : -1;
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

}  // namespace win16::user::dialog

using namespace win16::user::dialog;

namespace {

bool LoadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* t) {
  if (!name) return false;
  if (!IS_INTRESOURCE(name) && name[0] == '#') {
    long id = std::strtol(name + 1, nullptr, 10);
    if (id > 0 && id < 0x10000) name = MAKEINTRESOURCE(id);
  }
  HRSRC found = FindResource(instance, name, RT_DIALOG);
  HGLOBAL loaded = found ? LoadResource(instance, found) : 0;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data &&
         ParseTemplate(static_cast<const uint8_t*>(data), SizeofResource(instance, found), t);
}

}  // namespace

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                              LPARAM initParam) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return 0;
  return Create(instance, t, parent, proc, initParam, false);
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, parent, proc, 0);
}

int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                          LPARAM initParam) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return -1;
  HWND owner = ModalOwner(parent);
  HWND dlg = Create(instance, t, owner, proc, initParam, true);
  return dlg ? RunModal(dlg, owner) : -1;
}

int WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, parent, proc, 0);
}

void WINAPI EndDialog(HWND dlg, int result) {
  State* s = StateOf(dlg);
  if (!s) return;
  s->ended = true;
  s->result = result;
  if (!s->modal) ShowWindow(dlg, SW_HIDE);
  PostMessage(dlg, WM_NULL, 0, 0);  // wakes the modal loop
}
