// Reaching a dialog's controls by id, and dialog units.
#include <cctype>
#include <climits>
#include <string>

#include "user/controls/control_util.h"
#include "user/dialog/dialog.h"

using namespace win16::user;

HWND WINAPI GetDlgItem(HWND dlg, int id) {
  if (!IsWindow(dlg)) return 0;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowWord(c, GWW_ID) == WORD(id)) return c;
  return 0;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return int16_t(GetWindowWord(hwnd, GWW_ID));
}

LRESULT WINAPI SendDlgItemMessage(HWND dlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND ctl = GetDlgItem(dlg, id);
  return ctl ? SendMessage(ctl, message, wParam, lParam) : 0;
}

void WINAPI SetDlgItemText(HWND dlg, int id, LPCSTR text) {
  if (HWND ctl = GetDlgItem(dlg, id)) SetWindowText(ctl, text);
}

int WINAPI GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size) {
  HWND ctl = GetDlgItem(dlg, id);
  if (!ctl) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return GetWindowText(ctl, buffer, size);
}

void WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  std::string text = isSigned ? std::to_string(int16_t(value)) : std::to_string(value);
  SetDlgItemText(dlg, id, text.c_str());
}

UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND ctl = GetDlgItem(dlg, id);
  if (!ctl) return 0;
  std::string text = controls::WindowText(ctl);
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = isSigned && i < text.size() && text[i] == '-';
  if (negative) ++i;
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 65535) return 0;
  }
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != text.size()) return 0;
  if (negative) value = -value;
  if (isSigned && (value < SHRT_MIN || value > SHRT_MAX)) return 0;
  if (translated) *translated = TRUE;
  return UINT(value);
}

void WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
  SendDlgItemMessage(dlg, id, BM_SETCHECK, check, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  return ctl ? UINT(SendMessage(ctl, BM_GETCHECK, 0, 0)) : 0;
}

void WINAPI CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    SendDlgItemMessage(dlg, id, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WINAPI MapDialogRect(HWND dlg, RECT* rect) {
  dialog::State* s = dialog::StateOf(dlg);
  if (!s || !rect) return;
  rect->left = dialog::ScaleUnits(rect->left, s->units.x, 4);
  rect->right = dialog::ScaleUnits(rect->right, s->units.x, 4);
  rect->top = dialog::ScaleUnits(rect->top, s->units.y, 8);
  rect->bottom = dialog::ScaleUnits(rect->bottom, s->units.y, 8);
}

DWORD WINAPI GetDialogBaseUnits(void) {
  dialog::BaseUnits u = dialog::SystemUnits();
  return DWORD(MAKELONG(u.x, u.y));
}
